#include "items/PanelLists.h"

#include <algorithm>

#include "engine/scene/Director.h"

std::shared_ptr<engine::Text> createPanelLine(std::string_view text, float fontSize, engine::Color color,
                                              float wrapWidth) {
    auto line = engine::create<engine::Text>(text, fontSize, "font/jdls.TTF");
    line->setTextColor(color);
    if (wrapWidth > 0) line->setWrapWidth(wrapWidth);
    return line;
}

float fitToItems(engine::ListView& list) {
    constexpr float RoomForFrame = 40;
    const float height = std::min(list.getItemsLength(), engine::Director::get().getWinSize().height - RoomForFrame);
    list.setContentSize({list.getContentSize().width, height});
    return height;
}
