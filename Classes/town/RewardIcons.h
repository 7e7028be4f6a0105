// A row of icons that shows what a reward holds.
#pragma once

#include <vector>

#include "data/GiveInfo.h"
#include "engine/scene/Node.h"

struct IconRow {
    /// The centre of the first icon.
    engine::Vec2 first;
    float spacing = 0;
    float scale = 1;
};

/// Replaces the holder's children with the icons. Holding one shows its item's description.
void showRewardIcons(engine::Node* holder, const std::vector<GiveInfo>& rewards, const IconRow& row);
