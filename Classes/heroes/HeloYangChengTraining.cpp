// The training tab of the development screen: pills, reset cards and the free attribute points.

#include <algorithm>

#include "data/Role2.h"
#include "framework/Children.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "heroes/HeloYangCheng.h"
#include "heroes/Training.h"
#include "items/CIcon.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace {

constexpr Color RaisedStatColor{63, 212, 63};
constexpr int LargeStep = 10;
constexpr int ItemPanelLayer = 1002;
constexpr char GuideReward[] = "蔡文姬碎片*30,星月石*30,元宝*80";

void describeWhileHeld(Widget* button, const Daoju* item) {
    showWhileHeld(button, [button, item] {
        Node* panel = popIn(item->getDescPan(), nullptr, ItemPanelLayer);
        // Anchored at the middle of its lower edge, the panel rises from the button's centre.
        panel->setAnchorPoint({0.5F, 0});
        panel->setPosition(button->getWorldBounds().center());
        return panel;
    });
}

}  // namespace

// Runs when the tab opens, after an item is used and after points are saved. Each run starts the
// allocation afresh, so points not yet saved are dropped.
void HeloYangCheng::initYC() {
    training_ = openPanel("Image_15_0_0_0_0");
    const RoleData& record = *hero_->getRoleData();
    setText(training_, "Text_2_0_0_0_1_0_0",
            format("该武将本阶使用属性丹数量:%d/%d", record.getEWAttr(), record.getEWAttrMax()));
    setStatTexts(training_, "Text_2_3_0_attr_", hero_->getAttrWithRole());

    // After a use the same item may stay selected, and further uses then go ahead without a
    // question. Selecting an item again brings the question back.
    confirmsUse_ = false;
    fillItemStrip();
    setShown(training_, "Image_193", selectedItem_ != nullptr);
    onClick(training_, "Button_useSxd", [this] { requestItemUse(); })->setEnabled(selectedItem_ != nullptr);

    // This has to precede reshAllocation, which draws the pending points and the preview from it.
    pending_ = {};
    onClick(training_, "Button_baocunshux", [this] { saveAllocation(); });
    wireAllocationButtons();
    reshAllocation();
}

/// The owned items fill the cells from the first, without gaps.
void HeloYangCheng::fillItemStrip() {
    std::vector<const Daoju*> owned;
    for (const char* name : TrainingItems) {
        if (getDaojuCountByNmme(name) > 0) owned.push_back(getDaojuByName(name));
    }
    setShown(training_, "NoItems", owned.empty());
    for (std::size_t place = 0; place < TrainingItems.size(); ++place) {
        Node* cell = widget(training_, format("ItemCell_%zu", place));
        cell->removeAllChildren();
        // The loop goes on past the last owned item so that the remaining cells are emptied too.
        // With two items, cells 0 and 1 are filled and the others only cleared.
        if (place >= owned.size()) continue;

        const Daoju* item = owned[place];
        const std::shared_ptr<CIcon> icon = item->getIcon2(getDaojuCount(item));
        onClick(icon->getClickBtn(), [this, item, cell] { selectItem(item, *cell); });
        describeWhileHeld(icon->getClickBtn(), item);
        fillHolder(cell, icon);
    }
}

void HeloYangCheng::selectItem(const Daoju* item, const Node& cell) {
    selectedItem_ = item;
    confirmsUse_ = true;
    Node* marker = widget(training_, "Image_193");
    marker->setPosition(cell.getPosition());
    marker->setVisible(true);
    widget<Widget>(training_, "Button_useSxd")->setEnabled(true);
}

void HeloYangCheng::requestItemUse() {
    if (!selectedItem_) return;
    if (!confirmsUse_) return useSelectedItem();
    showToast(format("你确定要对武将【%s】使用%s吗？", hero_->getName().c_str(), selectedItem_->getName().c_str()),
              [this] { useSelectedItem(); });
}

void HeloYangCheng::useSelectedItem() {
    // The confirmation may be answered later, so the selection is checked again here.
    if (!selectedItem_) return;
    const TrainingResult result = useTrainingItem(*hero_, *selectedItem_);
    showMessage(result.message, 1);
    // A refused item changes nothing, so the tab is not rebuilt and the pending points survive.
    if (!result.used) return;
    // Once the last one is used the selection ends, and initYC then hides the marker and disables
    // the button. While some remain, the selection is kept.
    if (getDaojuCount(selectedItem_) == 0) selectedItem_ = nullptr;
    initYC();
}

void HeloYangCheng::wireAllocationButtons() {
    for (std::size_t i = 0; i < AllStats.size(); ++i) {
        const Stat& stat = AllStats[i];
        onClick(training_, format("Button_add_%zu_0", i), [this, stat] { changePending(stat, 1); });
        onClick(training_, format("Button_add_%zu", i), [this, stat] { changePending(stat, LargeStep); });
        onClick(training_, format("Button_met_%zu", i), [this, stat] { changePending(stat, -LargeStep); });
    }
}

/// By as many of the points as there are to add or to take back.
void HeloYangCheng::changePending(const Stat& stat, int points) {
    int& assigned = pending_.*stat.value;
    // With 3 points assigned and 4 left, +10 adds only 4 and -10 takes back only 3, so the
    // assigned number cannot fall below zero. The inner max keeps the upper bound from dropping
    // below the lower one, which std::clamp requires.
    assigned += std::clamp(points, -assigned, std::max(freePointsLeft(*hero_, pending_), 0));
    reshAllocation();
}

void HeloYangCheng::reshAllocation() {
    setStatTexts(training_, "Text_add_", pending_);
    setText(training_, "Text_2_haveAttr", freePointsLeft(*hero_, pending_));

    const BattleData now = hero_->getDataWithRole();
    // The pending points are added to the attributes and the stats worked out anew from the sum,
    // so the preview shows their effect without changing the hero.
    const BattleData preview = hero_->getDataWithData(hero_->getAttrWithRole() + pending_);
    // These texts belong to the header, not to the training panel, which is why reshData resets
    // their colour for the other tabs.
    setStatTexts(layout_, "Text_2_1_", preview);
    for (std::size_t i = 0; i < AllStats.size(); ++i) {
        // The colour follows the resulting stat, not the points assigned to it.
        const bool raised = preview.*AllStats[i].value != now.*AllStats[i].value;
        widget<Text>(layout_, format("Text_2_1_%zu", i))->setTextColor(raised ? RaisedStatColor : StatColor);
    }

    const bool anyPending = pending_ != BattleData{};
    widget<Widget>(training_, "Button_baocunshux")->setEnabled(anyPending);
    setShown(training_, "SaveReminder", anyPending);
}

void HeloYangCheng::saveAllocation() {
    // Lives until the method returns, so the allocation, the guide flag and the reward all fall
    // within one batch.
    const SaveBatch together;
    allocatePoints(*hero_, pending_);
    // This clears pending_, so it can only follow the allocation.
    initYC();
    if (!DevelopmentGuidePending.get()) return;
    // The flag is cleared before the reward is given, so a later save does not give it again
    // unless the flag has been set anew.
    DevelopmentGuidePending.set(false);
    GiveTool::showGive(GiveTool::getGivesByStrAndCount(GuideReward));
}
