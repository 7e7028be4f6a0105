// What the detail panels share: lists that are as high as their lines.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

/// A line in the panels' font. With a width it wraps.
std::shared_ptr<engine::Text> createPanelLine(std::string_view text, float fontSize, engine::Color color,
                                              float wrapWidth = 0);

/// Makes a vertical list as high as its items, but no higher than fits into the window, and returns that height.
float fitToItems(engine::ListView& list);

/// Fills a list that is a block of a panel. A block without lines is removed.
template <typename Line>
void fillBlock(engine::ListView& block, const std::vector<std::shared_ptr<Line>>& lines) {
    for (const auto& line : lines) block.addChild(line);
    fitToItems(block);
    if (lines.empty()) block.removeFromParent();
}
