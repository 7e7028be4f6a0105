// The detail panels of a catalogue item and of a stack of one.

#include "framework/Clicks.h"
#include "items/CBaseObject.h"
#include "items/Daoju.h"
#include "items/PanelLists.h"

namespace {

// Builds the panel from the inside out: the buttons go into the list, the list is fitted to them,
// and the panel and its background take their size from the list.
NodePtr createPanel(const char* layout, const std::string& name, const std::string& text,
                    const CBaseObject::Buttons& buttons = {}) {
    NodePtr panel = loadLayout(layout);
    setText(panel, "Text_2", name);
    setText(panel, "Text_9", text);

    auto* list = widget<ListView>(panel, "ListView_1");
    for (const auto& [caption, action] : buttons) {
        auto* button = list->addChild(create<Button>("button/Mosaic145Panel.png", "button/Mosaic145PanelOff.png"));
        button->sliceInThirds();
        button->setContentSize({list->getContentSize().width, button->getContentSize().height});
        button->setTextStyle({.fontSize = 35, .color = {33, 33, 33}});
        button->setTitleText(caption);
        onClick(button, action);
    }

    const float height = fitToItems(*list);
    // The list's position serves as the margin on both sides. A list at (20, 20) that is 300 wide
    // and 200 high makes a panel of 340 by 240.
    const Vec2 margin = list->getPosition();
    panel->setContentSize({list->getContentSize().width + 2 * margin.x, height + 2 * margin.y});
    widget(panel, "Image_1")->setContentSize(panel->getContentSize());
    return panel;
}

}  // namespace

NodePtr Daoju::getDescPan(const std::string& text) const {
    return createPanel("DataInfo.csb", getName(), text.empty() ? getDesc() : text);
}

NodePtr CBaseObject::getDescPan(Buttons buttons) const {
    // `buttons` is a copy, so adding the object's own ones leaves the caller's set unchanged.
    buttons.insert(buttons_.begin(), buttons_.end());
    return createPanel("Equip/DataInfo.csb", getName(), getDesc(), buttons);
}
