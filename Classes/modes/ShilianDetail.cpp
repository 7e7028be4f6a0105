// The page of one trial tower: its progress, its chests and its floors.
#include <algorithm>

#include "framework/SaveBatch.h"
#include "framework/Sound.h"
#include "items/CIcon.h"
#include "items/Daoju.h"
#include "items/DaojuTool.h"
#include "items/Inventory.h"
#include "items/ProgressChest.h"
#include "modes/Shilian.h"

namespace {

constexpr int FloorHeight = 90;
/// The list scrolls so that the chosen floor stands no higher than the one with this index does at first.
constexpr int HighestPlace = 4;
// When a floor far off is chosen, moveToFloor first jumps the list to within this distance of its
// goal, so that only the rest is seen to move.
constexpr float LongestSlide = 500;
constexpr int DetailPanelTag = 99;

constexpr char FloorHighlight[] = "Image_1";

void fillStrip(Node* layout, std::string_view name, const std::vector<std::shared_ptr<CIcon>>& icons) {
    layOutIcons(*widget<ScrollView>(layout, name), icons, {45, 37}, 60, 0.63f);
    // The names would be too small to read at that scale.
    for (const std::shared_ptr<CIcon>& icon : icons) {
        auto* caption = widget<Text>(icon.get(), "name");
        caption->setFontSize(24);
        caption->setFitWidth(86);
    }
}

}  // namespace

// The index, the tower and the cleared count are set first because showChest, listFloors and
// selectCeng read them from the members.
void Shilian::showTaInfo(int index) {
    towerIndex_ = index;
    tower_ = &tower::towers()[index];
    floorsCleared_ = tower::clearedKey(index).get();
    tower::storeRewards(tower_->floorTable);

    setText(layout_, "Text_1_0_0_1X", tower_->name);
    setText(layout_, "Text_22", tower_->desc);
    widget<Widget>(layout_, "Button_303")->setEnabled(floorsCleared_ > 0);
    widget<LoadingBar>(layout_, "LoadingBar_3")->setPercent(tower::progressPercent(floorsCleared_, tower_->floorCount));
    for (int number = 1; number <= tower::ChestCount; ++number) showChest(number);
    listFloors();
    // Floors are indexed from 0, so the number of cleared floors is also the index of the next one
    // to fight. With all 30 of 30 cleared, moveToFloor clamps 30 to the last floor, 29.
    selectCeng(floorsCleared_);

    pages_->setCurrentPageIndex(1);
    onClick(layout_, "Button_100", [this] { jumpTo(towerIndex_); });
}

// Chests are numbered from 1, their array from 0. The method can be called again for a single
// chest, as claimChest does to show it as claimed.
void Shilian::showChest(int number) {
    Node* bar = widget(layout_, "LoadingBar_3");
    Node* node = widget(bar, format("Node_5_%d", number));
    const std::optional<tower::Chest>& chest = tower_->chests[number - 1];
    node->setVisible(chest.has_value());
    if (!chest) return;

    const bool isClaimed = tower::chestKey(towerIndex_, number).get();
    // The chest stands along the bar in proportion to the floors it needs: on a bar 400 wide, one
    // that needs 10 of 40 floors is at 100.
    node->setPositionX(bar->getContentSize().width * chest->floorsNeeded / tower_->floorCount);
    setText(node, ChestCaption, isClaimed ? "已领取" : format("%d/%d", floorsCleared_, chest->floorsNeeded));
    showChestState(node, floorsCleared_ >= chest->floorsNeeded, isClaimed);

    Widget* button = onClick(node, ChestButton, [this, number] { claimChest(number); });
    showWhileHeld(button, [this, &chest] {
        return popIn(getTextToast(format("通关第%d层可领取:%s", chest->floorsNeeded, chest->rewardText.c_str())), this);
    });
}

// The chest must exist, as the optional is read without a test. showChest sees to that by wiring
// the button only after its own test.
void Shilian::claimChest(int number) {
    const tower::Chest& chest = *tower_->chests[number - 1];
    if (floorsCleared_ < chest.floorsNeeded) return;
    // Lives until the function returns, so the grant and the claimed mark fall into one batch.
    const SaveBatch together;
    const Daoju* granted = addDaojuByName(chest.reward.name, chest.reward.count);
    tower::chestKey(towerIndex_, number).set(true);
    showMessage(format("获得【%sx%d】", granted->getName().c_str(), chest.reward.count), 1);
    showChest(number);
}

void Shilian::listFloors() {
    floorList_->removeAllChildren();
    floorList_->setInnerContainerSize({0, tower_->floorCount * FloorHeight + 50});
    const TapFilter filter(floorList_);
    for (int floor = 0; floor < tower_->floorCount; ++floor) {
        Node* node = floorList_->addChild(loadLayout("shilianta/Ceng.csb"));
        // Floor 0 lies at the bottom at y 40 and each next floor is 90 higher, so index 3 is at
        // 310.
        node->setPosition({100, FloorHeight * floor + 40});
        setText(node, "Text_1", floor + 1);

        auto* button = widget<Button>(node, "Button_1");
        Node* highlight = widget(node, FloorHighlight);
        if (floor < floorsCleared_) {
            button->loadTextures("shilianta/xqt.png", "shilianta/xqxt.png");
            setPicture(node, FloorHighlight, "shilianta/xqxt.png");
        }
        // The cleared floors and the one after them can be chosen: with 3 cleared, indexes 0 to 3.
        button->setEnabled(floor <= floorsCleared_);
        button->setTouchListener([this, highlight](const Touch& touch) {
            // Moves are skipped because they would otherwise reach highlightFloor and put out the
            // highlight while the finger is still down.
            if (touch.phase == TouchPhase::Moved) return;
            // At the end of a touch the highlight is derived from floorIndex_ again, so a press
            // that chose nothing leaves no second floor lit.
            touch.phase == TouchPhase::Began ? highlight->setVisible(true) : highlightFloor();
        });
        filter.onClick(button, [this, floor] { selectCeng(floor); });
    }
    floorList_->jumpToBottom();
}

void Shilian::selectCeng(int floor) {
    moveToFloor(floor, 0.5f);
    showFloor();
}

/// Chooses a floor without showing what it holds.
void Shilian::moveToFloor(int floor, float seconds) {
    // The tower needs at least one floor, since std::clamp requires a lower bound that does not
    // exceed the upper.
    floorIndex_ = std::clamp(floor, 0, tower_->floorCount - 1);
    highlightFloor();

    Node* floors = floorList_->getInnerContainer();
    // Index 7 gives (4 - 7) * 90 = -270, while indexes up to 4 give 0 and leave the list at its
    // bottom.
    const float target = std::min(HighestPlace - floorIndex_, 0) * FloorHeight;
    if (floorIndex_ > HighestPlace) {
        // For index 34 the target is -2700, so a list at 0 jumps to -2200 and slides the last 500.
        floors->setPositionY(std::clamp(floors->getPosition().y, target - LongestSlide, target + LongestSlide));
    }
    // A slide still under way from an earlier choice would compete with the new one for the
    // position.
    floors->stopAllActions();
    floors->runAction(act::moveTo(seconds, {0, target}));
}

// Counts the children instead of asking them for their floor, so the list must hold only floors,
// in the ascending order in which listFloors adds them.
void Shilian::highlightFloor() {
    int floor = 0;
    for (const NodePtr& node : floorList_->getChildren()) setShown(node, FloorHighlight, floor++ == floorIndex_);
}

void Shilian::showFloor() {
    setText(layout_, "Text_1_0_0_21", format("第%d层", floorIndex_ + 1));
    const tower::Floor* floor = tower::findFloor(tower_->floorTable, floorIndex_);
    if (!floor) return;

    std::vector<std::shared_ptr<CIcon>> enemies;
    for (const std::string& unit : floor->roles) {
        // The name is what precedes the first colon. Without a colon, find returns npos and substr
        // keeps the whole text.
        if (!unit.empty()) enemies.push_back(getDaojuByName(unit.substr(0, unit.find(':')))->getIcon2(-1, {}, true));
    }
    fillStrip(layout_, "ScrollView_1", enemies);
    fillStrip(layout_, "ScrollView_1_0", getIcons(floor->rewardIcons));
}

void Shilian::dismissTips() {
    playSound("sound/click.mp3");
    removeChildByTag(DetailPanelTag);
    for (const NodePtr& enemy : widget(layout_, "ScrollView_1")->getChildren()) {
        // The cast is unchecked, so this strip may hold nothing but CIcon nodes.
        static_cast<CIcon&>(*enemy).getSelectKuang()->setVisible(false);
    }
}
