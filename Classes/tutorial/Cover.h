// Rectangles that cover an area but for some gaps in it: the tutorial's blockers.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

/// Upright rectangles that together cover `area` except the gaps, overlapping none of them or each other. Gaps may
/// overlap one another and reach outside the area.
std::vector<engine::Rect> coverAround(const engine::Rect& area, const std::vector<engine::Rect>& gaps);
