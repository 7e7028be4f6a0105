// The detail panel of a catalogue item.

#include "framework/Ui.h"
#include "items/Daoju.h"
#include "items/PanelLists.h"

NodePtr Daoju::getDescPan(const std::string& text) const {
    NodePtr panel = loadLayout("DataInfo.csb");
    setText(panel, "Text_2", getName());
    setText(panel, "Text_9", text.empty() ? getDesc() : text);

    auto* list = widget<ListView>(panel, "ListView_1");
    const float height = fitToItems(*list);
    const Vec2 margin = list->getPosition();
    panel->setContentSize({list->getContentSize().width + 2 * margin.x, height + 2 * margin.y});
    widget(panel, "Image_1")->setContentSize(panel->getContentSize());
    return panel;
}
