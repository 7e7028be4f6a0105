/*
 * Creates text lines for panels and fits lists to their content.
 */
#include "items/PanelLists.h"

#include <algorithm>

#include "framework/Ui.h"

std::shared_ptr<Text> createPanelLine(std::string_view text, float fontSize, Color color, float wrapWidth) {
    auto line = create<Text>(text, fontSize, font::Display);
    line->setTextColor(color);
    if (wrapWidth > 0) line->setWrapWidth(wrapWidth);
    return line;
}

// Call this after the items are added: the height is measured once and does not follow later
// additions.
float fitToItems(ListView& list) {
    constexpr float RoomForFrame = 40;
    const float height = std::min(list.getItemsLength(), DesignSize.height - RoomForFrame);
    list.setContentSize({list.getContentSize().width, height});
    return height;
}
