// The detail panel of a catalogue item.

#include "engine/layout/LayoutLoader.h"
#include "items/Daoju.h"
#include "items/PanelLists.h"
//FW

engine::NodePtr Daoju::getDescPan(const std::string& text) const {
    engine::NodePtr panel = engine::loadLayout("DataInfo.csb");
    widget<engine::Text>(panel, "Text_2")->setString(getName());
    widget<engine::Text>(panel, "Text_9")->setString(text.empty() ? getDesc() : text);

    auto* list = widget<engine::ListView>(panel, "ListView_1");
    const float height = fitToItems(*list);
    const engine::Vec2 margin = list->getPosition();
    panel->setContentSize({list->getContentSize().width + 2 * margin.x, height + 2 * margin.y});
    widget<engine::Node>(panel, "Image_1")->setContentSize(panel->getContentSize());
    return panel;
}
