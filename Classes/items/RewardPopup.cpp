// The popup in which rewards are granted and shown.

#include <algorithm>

#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "framework/SaveBatch.h"
#include "items/CIcon.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace {

using Icons = std::vector<std::shared_ptr<CIcon>>;

constexpr int IconsPerRow = 6;
/// In icons. The title needs that much.
constexpr int NarrowestRow = 3;
constexpr float IconPitch = 130;
constexpr float RowHeight = 120;
/// Above the middle of the row, to leave room for the name.
constexpr float IconHeightInRow = 66;
/// Half a row peeping out shows that the list scrolls.
constexpr float MostRowsInView = 3.5F;
constexpr Size GroundMargin{60, 40};
constexpr Size GloomMargin{250, 290};

// Lays the icons out in rows of six and sizes the list to them. The first row decides where
// columns start, so a shorter last row stays aligned to the left.
void addRows(ListView& list, const Icons& icons) {
    const int count = static_cast<int>(icons.size());
    // Two icons still get the width of three, 390, and start at (390 - 130) / 2 = 130, which
    // centres them. Eight icons get 780 and start at 65.
    const float width = IconPitch * static_cast<float>(std::clamp(count, NarrowestRow, IconsPerRow));
    const float firstX = (width - IconPitch * static_cast<float>(std::min(count, IconsPerRow) - 1)) / 2;
    Node* row = nullptr;
    for (int index = 0; index < count; ++index) {
        const int column = index % IconsPerRow;
        if (column == 0) {
            row = list.addChild(create<Node>());
            row->setContentSize({width, RowHeight});
        }
        row->addChild(icons[index])->setPosition({firstX + IconPitch * static_cast<float>(column), IconHeightInRow});
    }
    // The view is at most 3.5 * 120 = 420 high, so four rows, which need at least 480, have to
    // scroll. A list that fits takes no touches.
    list.setContentSize({width, std::min(list.getItemsLength(), MostRowsInView * RowHeight)});
    list.setTouchEnabled(list.getItemsLength() > list.getContentSize().height);
}

NodePtr showIcons(const Icons& icons, std::function<void()> onClose) {
    NodePtr popup = loadLayout("Gives.csb");
    auto* list = widget<ListView>(popup, "ListView_2");
    auto* ground = widget(popup, "Image_1");
    auto* button = widget<Button>(popup, "Button_1");

    // The rows come first, since the background, the gloom, the title and the button are all
    // placed by the size the list ends up with.
    addRows(*list, icons);
    const Size listSize = list->getContentSize();
    ground->setVisible(!icons.empty());
    ground->setContentSize({listSize.width + GroundMargin.width, listSize.height + GroundMargin.height});
    widget(popup, "Gloom")->setContentSize({listSize.width + GloomMargin.width, listSize.height + GloomMargin.height});
    widget(ground, "Title")->setPosition({ground->getContentSize().width / 2, ground->getContentSize().height});
    button->setPositionY(ground->getBoundingBox().bottom() - button->getContentSize().height / 4);

    // The tap that earned the reward must not dismiss it too.
    button->setEnabled(false);
    button->scheduleOnce("enable", 0.3F, [button] { button->setEnabled(true); });
    // The popup is captured as a plain pointer. A shared one, held by the handler of a button
    // inside the popup, would keep the popup alive through itself.
    onClick(button, [self = popup.get(), onClose = std::move(onClose)] {
        self->removeFromParent();
        if (onClose) onClose();
    });
    popIn(popup);
    return popup;
}

}  // namespace

NodePtr GiveTool::showGive(const std::vector<GiveInfo>& lines, std::function<void()> onClose, bool merge, bool grant) {
    const SaveBatch together;
    Icons icons;
    for (const GiveInfo& line : merge ? merged(lines) : lines) {
        const Daoju* item = getDaojuByName(line.name);
        // A stackable item gets one icon with the full count, say 500. Others get one icon per
        // copy, limited to the room in the save: a line of 3 with room for 2 shows 2 icons. The
        // limit also applies when nothing is granted.
        const int stacks = item->getCouldSup() ? 1 : copiesToGrant(*item, line.count);
        const int each = item->getCouldSup() ? line.count : 1;
        for (int stack = 0; stack < stacks; ++stack) {
            // Copies are granted one at a time, and the icon is made from what `addDaoju` returns,
            // so a random draw shows the item it became. Without a grant the listed item itself is
            // shown.
            const Daoju* shown = grant ? addDaoju(item, each) : item;
            icons.push_back(shown->getIcon2(each, shown->getDesc(), true));
        }
    }
    return showIcons(icons, std::move(onClose));
}

NodePtr GiveTool::doAction(std::string_view key, std::function<void()> onClose) {
    return showGive(getGiveFileByKey(key), std::move(onClose));
}

NodePtr GiveTool::doGiveDaojus(const std::vector<const Daoju*>& items, std::function<void()> onClose) {
    // With nothing to give there is no popup: the caller gets null and `onClose` is not called.
    if (items.empty()) return nullptr;
    const SaveBatch together;
    Icons icons;
    // Repeated items are not merged; each occurrence is granted and shown separately.
    for (const Daoju* item : items) {
        addDaoju(item, 1);
        icons.push_back(item->getIcon2(0, item->getDesc(), true));
    }
    return showIcons(icons, std::move(onClose));
}
