/*
 * Lets the player choose an area, stake tokens on its runs and open the chests that the runs have
 * earned. init wires the buttons, enters area 0 and starts the timer that drives update. area_ is
 * the area on display and targetArea_ the one to go to; they differ while a run is being given up
 * or its chests are being opened, and leaving the last chest page completes the move. The chest
 * count is read from its stored key whenever it is needed, while tokens_ is shared with the code
 * that pays for and rewards a run.
 */
#include "modes/TanSuo.h"

#include <algorithm>

#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/CIcon.h"
#include "items/Daoju.h"
#include "items/DaojuTool.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace {

// update adds one percent per tick, so a run takes about 100 * 0.07 = 7 seconds.
constexpr float TickSeconds = 0.07f;
constexpr int ChestsPerPage = 8;
constexpr int LootColumns = 4;
constexpr int LootCell = 120;

}  // namespace

bool TanSuo::init() {
    CScene::init();
    layout_ = addChild(loadLayout("Tansuo/TansuoScene.csb"));
    chestPanel_ = widget(layout_, "Button_76");
    bar_ = widget<LoadingBar>(layout_, "LoadingBar_1");

    onClick(layout_, "Button_100", [this] {
        // Clearing the flag directly skips the question in tansuoOver. The abandoned run costs
        // nothing, because payment is made only on completion.
        isRunning_ = false;
        GoToScene(scene::MainCity);
    });
    onClick(layout_, "Button_42", [this] { turnToArea(area_.index - 1); });
    onClick(layout_, "Button_42_0", [this] { turnToArea(area_.index + 1); });
    onClick(layout_, "Button_202", [this] {
        // startTansuo leaves the number alone because automatic runs go through it too, so a chain
        // begun by hand has to reset it here.
        runNumber_ = 1;
        startTansuo();
    });
    onClick(layout_, "Button_3", [this] { tansuoOver(); });
    onClick(layout_, "Button_42_1", [this] { addToken(); });
    onClick(layout_, "Button_42_0_0", [this] {
        if (tokens_ > 0) stakeTokens(tokens_ - 1);
    });
    onClick(layout_, "Button_45", [this] { showGets(); });
    onClick(chestPanel_, "Button_2872", [this] { leaveChestPage(); });
    widget<CheckBox>(layout_, "CheckBox_1")->setToggleListener([this](bool on) {
        setAuto(on);
        showMessage(on ? "已开启自动探索" : "已关闭自动探索", 1);
    });
    showHelpWhileHeld(layout_, "Button_42_1_0");
    widget(layout_, "TokenIcon")->addChild(getIcons(item::GaleToken).front());

    // area_ starts with index -1, so area 0 gets past the check for an unchanged index.
    initSceneByIndex(0);
    schedule("tick", TickSeconds, [this] { update(TickSeconds); });
    return true;
}

void TanSuo::initSceneByIndex(int index) {
    if (index == area_.index) return;
    const exploration::Area* row = findRow(exploration::areas(), &exploration::Area::index, index);
    // An index without a row still becomes the current one, with the other fields at their
    // defaults, so the arrows and the chest key keep working from it.
    area_ = row ? *row : exploration::Area{.index = index};
    targetArea_ = index;
    setRunning(false);
    setAuto(false);
    chestPanel_->setVisible(false);
    playPopIn(widget(layout_, "Image_1"));
    setShown(layout_, "Button_42", index != 0);
    setShown(layout_, "Button_42_0", index + 1 < std::ssize(exploration::areas()));
    showArea();
    showFoes();
    showCounts();
}

void TanSuo::showArea() {
    setPicture(layout_, "Button_5", area_.picture);
    setText(layout_, "Text_1_0", area_.name);
    setText(layout_, "Text_22", area_.desc);
    setText(layout_, "Text_18", area_.cost);
    setText(layout_, "CostCaption", "每次消耗" + area_.costItem);
    for (const char* name : {"Button_202", "Button_3", "Button_5"}) {
        widget<Widget>(layout_, name)->setEnabled(isAreaOpen());
    }
    setShown(layout_, "Text_3", !isAreaOpen());
    setText(layout_, "Text_3", format("%d级开启", area_.openLevel));
    layOutIcons(*widget<ScrollView>(layout_, "ScrollView_1_0"), getIcons(area_.lootIcons), {50, 30}, 80, 0.9f);
}

void TanSuo::showFoes() {
    std::vector<std::shared_ptr<CIcon>> icons;
    for (const std::string& name : splitByString(area_.foes, ",")) {
        const Daoju* foe = getDaojuByName(name);
        icons.push_back(foe->getIcon2(0, foe->getDesc(), true));
    }
    setShown(layout_, "Text_1_0_0_22", !icons.empty());
    layOutIcons(*widget<ScrollView>(layout_, "ScrollView_1"), icons, {36, 28}, 67, 0.65f);
}

void TanSuo::turnToArea(int index) {
    // Noted before tansuoOver, which may only ask a question. The move then happens once the
    // player has confirmed and the chests are opened, and askToQuit takes the note back if the
    // player goes on exploring.
    targetArea_ = index;
    isRunning_ ? tansuoOver() : initSceneByIndex(index);
}

bool TanSuo::isAreaOpen() const {
    return getDaojuCountByNmme(item::Level) >= area_.openLevel;
}

void TanSuo::addToken() {
    const int owned = getDaojuCountByNmme(item::GaleToken);
    if (tokens_ >= getMaxJifengling()) {
        showMessage("【疾风令】已达到您目前可使用的最大值", 1);
    } else if (getDaojuCountByNmme(item::Stamina) < area_.cost * (tokens_ + 2)) {
        showMessage("当前体力不够", 1);
    } else if (owned <= tokens_) {
        // Finished runs may have used up tokens since they were staked, so the stake falls to what
        // is left. The next tick updates its label through showCounts.
        tokens_ = owned;
        showMessage(format("剩余疾风令:%d", owned), 1);
    } else {
        stakeTokens(tokens_ + 1);
    }
}

void TanSuo::stakeTokens(int count) {
    tokens_ = count;
    showMessage(format("当前使用疾风令:%d", count), 1);
    showCounts();
}

void TanSuo::showCounts() {
    setText(layout_, "Text_18_0", format("x%d", tokens_));
    setText(layout_, "Text_4222", getDaojuCountByNmme(item::GaleToken));
    setText(layout_, "Text_1_0_0_2_3", format("x%d", exploration::chestsKey(area_.index).get()));
}

/// Opens a page of chests.
void TanSuo::showGets() {
    const StoredKey<int> chests = exploration::chestsKey(area_.index);
    // With 19 chests the pages open 8, 8 and 3.
    const int opened = std::min(chests.get(), ChestsPerPage);
    if (opened <= 0) {
        // With nothing to open, a pending move to another area is carried out at once, without the
        // message.
        if (targetArea_ != area_.index) return initSceneByIndex(targetArea_);
        showMessage("您未获得任何道具", 1);
        return;
    }
    chestPanel_->setVisible(true);
    playPopIn(widget(chestPanel_, "Image_1_0"));
    auto* grid = widget<ScrollView>(chestPanel_, "ScrollView_4");
    grid->removeAllChildren();
    const float top = grid->getInnerContainerSize().height;

    const SaveBatch together;
    int cell = 0;
    for (const GiveInfo& loot : GiveTool::getGivesByStrAndCount(area_.loot, opened)) {
        Node* icon = grid->addChild(addDaojuByName(loot.name, loot.count)->getIcon2(loot.count, {}, true));
        const int row = cell / LootColumns;
        // Cells fill row by row from the top: cell 5 is in row 1, column 1, so at x 190 and 170
        // below the top.
        icon->setPosition({70 + LootCell * (cell % LootColumns), top - LootCell * row - 50});
        icon->setScale(0.9f);
        ++cell;
    }
    setText(chestPanel_, "Button_2872", chests.add(-opened) > 0 ? "继续开启" : "确定");
}

// One button serves both captions: it opens the next page while chests remain, and otherwise
// closes the panel. If no move is pending, initSceneByIndex returns at once.
void TanSuo::leaveChestPage() {
    if (exploration::chestsKey(area_.index).get() > 0) return showGets();
    chestPanel_->setVisible(false);
    initSceneByIndex(targetArea_);
}
