// The popup in which rewards are granted and shown.

#include <algorithm>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "framework/SaveBatch.h"
#include "items/CIcon.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
//FW

namespace {

using Icons = std::vector<std::shared_ptr<CIcon>>;

constexpr int IconsPerRow = 6;
constexpr float IconPitch = 130;
constexpr float RowHeight = 120;
/// Above the middle of the row, to leave room for the name.
constexpr float IconHeightInRow = 66;
/// Half a row peeping out shows that the list scrolls.
constexpr float MostRowsInView = 3.5F;
constexpr engine::Size GroundMargin{60, 70};

void addRows(engine::ListView& list, const Icons& icons) {
    const float width = list.getContentSize().width;
    const int count = static_cast<int>(icons.size());
    const float firstX = (width - IconPitch * static_cast<float>(std::min(count, IconsPerRow) - 1)) / 2;
    engine::Node* row = nullptr;
    for (int index = 0; index < count; ++index) {
        const int column = index % IconsPerRow;
        if (column == 0) {
            row = list.addChild(engine::create<engine::Node>());
            row->setContentSize({width, RowHeight});
        }
        row->addChild(icons[index])->setPosition({firstX + IconPitch * static_cast<float>(column), IconHeightInRow});
    }
    list.setContentSize({width, std::min(list.getItemsLength(), MostRowsInView * RowHeight)});
    list.setTouchEnabled(list.getItemsLength() > list.getContentSize().height);
}

engine::NodePtr showIcons(const Icons& icons, std::function<void()> onClose) {
    engine::NodePtr popup = engine::loadLayout("Gives.csb");
    auto* list = widget<engine::ListView>(popup, "ListView_2");
    auto* ground = widget<engine::Node>(popup, "Image_1");
    auto* button = widget<engine::Button>(popup, "Button_1");

    addRows(*list, icons);
    const engine::Size listSize = list->getContentSize();
    ground->setVisible(!icons.empty());
    ground->setContentSize({listSize.width + GroundMargin.width, listSize.height + GroundMargin.height});
    widget<engine::Node>(ground, "Title")->setPositionY(ground->getContentSize().height);
    button->setPositionY(ground->getBoundingBox().bottom() - button->getContentSize().height / 4);

    // The tap that earned the reward must not dismiss it too.
    button->setEnabled(false);
    button->scheduleOnce("enable", 0.3F, [button] { button->setEnabled(true); });
    onClick(button, [self = popup.get(), onClose = std::move(onClose)] {
        self->removeFromParent();
        if (onClose) onClose();
    });
    popIn(popup);
    return popup;
}

}  // namespace

engine::NodePtr GiveTool::showGive(const std::vector<GiveInfo>& lines, std::function<void()> onClose, bool merge,
                                   bool grant) {
    const SaveBatch together;
    Icons icons;
    for (const GiveInfo& line : merge ? merged(lines) : lines) {
        const Daoju* item = getDaojuByName(line.name);
        const int stacks = item->getCouldSup() ? 1 : line.count;
        const int each = item->getCouldSup() ? line.count : 1;
        for (int stack = 0; stack < stacks; ++stack) {
            const Daoju* shown = grant ? addDaoju(item, each) : item;
            icons.push_back(shown->getIcon2(each, shown->getDesc(), true));
        }
    }
    return showIcons(icons, std::move(onClose));
}

engine::NodePtr GiveTool::doAction(std::string_view key, std::function<void()> onClose) {
    return showGive(getGiveFileByKey(key), std::move(onClose));
}

engine::NodePtr GiveTool::doGiveDaojus(const std::vector<const Daoju*>& items, std::function<void()> onClose) {
    if (items.empty()) return nullptr;
    const SaveBatch together;
    Icons icons;
    for (const Daoju* item : items) {
        addDaoju(item, 1);
        icons.push_back(item->getIcon2(0, item->getDesc(), true));
    }
    return showIcons(icons, std::move(onClose));
}
