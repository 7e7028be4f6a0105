// The ink-wash elements of the art sheets, which are too irregular to be written as SVG by hand.
#pragma once

#include <string>
#include <string_view>

#include "tools/art/Expression.h"

namespace assets {

/// Whether `element` is one that `paint` draws: `mountain`, `wash` or `stroke`.
bool isPainted(std::string_view element);

/// The SVG for such an element. Throws if one of its attributes is missing.
std::string paint(std::string_view element, const Scope& attributes, Random& random);

}  // namespace assets
