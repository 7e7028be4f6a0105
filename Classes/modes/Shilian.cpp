/*
 * Builds the row of tower cards and turns the open tower into a battle from the chosen floor or a
 * sweep of the cleared ones. A tap on a card opens that tower; until then tower_ is null and both
 * buttons do nothing. Either way a daily count is raised first, then the battle scene opens or the
 * rewards go to the sweep panel. When that panel closes, the floor is shown again.
 */
#include "modes/Shilian.h"

#include <algorithm>

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "heroes/LineUpButton.h"
#include "items/Inventory.h"
#include "modes/Swell.h"

namespace {

// The distance from one card to the next, and so also the step by which jumpTo() scrolls.
constexpr float TowerSpacing = 350;
constexpr float DragThreshold = 60;
/// The list skips whatever lies further from its target than this.
constexpr float LongestSlide = 500;
/// What a sweep costs, beside a challenge, once those of the day are used up.
constexpr int TokensForSweep = 20;

// Positions lie in the middle of each card's slot: index 0 is at 175, index 2 at 875.
void placeInRow(Node* card, int index) {
    card->setPosition({TowerSpacing * (index + 0.5f), 270});
    card->setScale(0.85f);
}

}  // namespace

bool Shilian::init() {
    CScene::init();
    layout_ = addChild(loadLayout("shilianta/ChooseScene.csb"));
    pages_ = widget<PageView>(layout_, "PageView_1");
    towerList_ = widget<ScrollView>(layout_, "ScrollView_2");
    floorList_ = widget<ScrollView>(layout_, "ScrollView_8");
    sweepPanel_ = addChild(create<SweepPanel>());
    sweepPanel_->setOnClose([this] {
        showMessage("领取成功", 1);
        showFloor();
    });

    initChoose();
    reshTZSD();
    offerLineUp(layout_, teammode::Tower);
    onClick(layout_, "Button_303", [this] { askForSweep(); });
    onClick(layout_, "Button_20202", [this] { askForChallenge(); });
    widget<Widget>(layout_, "Button_109")->setClickListener([this] { dismissTips(); });
    showHelpWhileHeld(layout_, "Help");
    schedule("tick", 0.07f, [this] { checkMessage(); });
    return true;
}

void Shilian::initChoose() {
    const int count = static_cast<int>(tower::towers().size());
    const TapFilter filter(towerList_, DragThreshold);
    // One slot more than there are towers, for the clouds that close the row. Five towers make it
    // 2100 wide, with the clouds at 1925.
    towerList_->setInnerContainerSize({TowerSpacing * (count + 1), 0});
    for (int index = 0; index < count; ++index) placeInRow(towerList_->addChild(createTowerCard(index, filter)), index);
    placeInRow(widget(towerList_, "Clouds"), count);
    // The stored index may lie beyond a shorter table and is held to the last tower. An empty
    // table gives -1, which jumpTo() treats as the start of the row.
    jumpTo(std::min(tower::Index.get(), count - 1));
}

NodePtr Shilian::createTowerCard(int index, const TapFilter& filter) {
    const tower::Tower& row = tower::towers()[index];
    // The level is counted like an item of the inventory. Reaching the opening level exactly is
    // enough.
    const bool isOpen = getDaojuCountByNmme(item::Level) >= row.openLevel;
    NodePtr card = loadLayout("shilianta/Ta.csb");
    setText(card, "Text_7", row.name);
    setText(card, "Text_1", format("%d级开启", row.openLevel));
    setShown(card, "Text_1", !isOpen);
    setPicture(card, "Button_9_0", row.picture);
    if (tower::clearedKey(index).get() >= row.floorCount) setPicture(card, "Button_9_0_1", "shilianta/yitongguan.png");
    // A closed tower stays in the row, with its level shown, but takes no taps.
    for (const char* name : {"Button_9", "Button_9_0", "Button_9_0_1"}) widget<Widget>(card, name)->setEnabled(isOpen);

    auto* button = widget<Widget>(card, "Button_9");
    swellWhilePressed(button);
    // Goes through the filter because the cards lie in a list that is dragged: a drag that begins
    // on a card should not open it.
    filter.onClick(button, [this, index] { showTaInfo(index); });
    return card;
}

/// Turns to the row of towers, with that tower second from the left.
void Shilian::jumpTo(int tower) {
    pages_->setCurrentPageIndex(0);
    // Title and back button belong to the layout and not to one page, so they are set along with
    // the page. From here the way back leads to the city.
    setText(layout_, "Text_1_0_0_1X", "试练塔");
    onClick(layout_, "Button_100", [] { GoToScene(scene::MainCity); });

    Node* row = towerList_->getInnerContainer();
    // Tower 4 gives -1050, which leaves tower 3 at the left edge. Towers 0 and 1 both give 0, as
    // the row cannot start further right.
    const float target = -TowerSpacing * std::max(tower - 1, 0);
    // Coming from 0 to a target of -1050, the row first jumps to -550 and then slides the last
    // 500.
    row->setPositionX(std::min(row->getPosition().x, target + LongestSlide));
    // A slide still running would pull against the new one.
    row->stopAllActions();
    row->runAction(act::moveTo(0.5f, {target, 0}));
}

/// Shows the challenges (tiaozhan, TZ) and sweeps (saodang, SD) that are used today.
void Shilian::reshTZSD() {
    const std::string sweeps = format("%d/%d", TowerSweepsToday.get(), getSltMaxSD());
    const std::string challenges = format("今日挑战次数%d/%d", TowerChallengesToday.get(), getSltMaxTZ());
    setText(widget(layout_, "cst_9_0"), "Text_7_0", "今日扫荡次数" + sweeps);
    setText(widget(layout_, "cst_9"), "Text_7_0", challenges);
    setText(layout_, "Text_18_0", sweeps);
    setText(layout_, "Text_1_0_0_0_0", challenges);
}

void Shilian::askForChallenge() {
    // No tower has been opened yet, so there is nothing to start, and startChallenge() reads
    // tower_ without a test.
    if (!tower_) return;
    if (TowerChallengesToday.get() >= getSltMaxTZ()) {
        showMessage("您今日挑战次数已达上限，请明日再来。", 1);
        return;
    }
    // Floors count from 0 inside and from 1 for the player: floorIndex_ 4 is announced as floor 5.
    showDialog(format("是否从【%d层】开始挑战", floorIndex_ + 1))->setCancel("取消")->setSure("挑战", [this] {
        startChallenge();
    });
}

void Shilian::startChallenge() {
    const SaveBatch together;
    // Counted when the battle starts, whatever its outcome.
    TowerChallengesToday.add(1);
    tower::Name.set(tower_->name);
    tower::Index.set(towerIndex_);
    tower::FloorIndex.set(floorIndex_);
    tower::FloorCount.set(tower_->floorCount);
    tower::FloorTable.set(tower_->floorTable);
    // Begins at the chosen floor, so the floors below it do not count as unpaid. All these keys
    // must be set before the scene changes.
    tower::FirstUnpaidFloor.set(floorIndex_);
    GoToScene(scene::TowerBattle);
}

void Shilian::askForSweep() {
    if (!tower_) return;
    // The day's own sweeps are used first, without a question or tokens.
    if (TowerSweepsToday.get() < getSltMaxSD()) return saoDang(TowerSweepsToday);
    // Past that, a sweep takes up a challenge, so with those gone too there is nothing left to
    // offer.
    if (TowerChallengesToday.get() >= getSltMaxTZ()) {
        showMessage("您的今日扫荡次数已达上限，请明日勿忘", 1);
        return;
    }
    showDialog(format("您的今日扫荡次数以用完，是否使用一次挑战次数和%d张疾风令来扫荡", TokensForSweep))
        ->setCancel("取消")
        ->setSure("转扫荡", [this] {
            // Spans the tokens and the sweep together; saoDang() opens its own batch inside this
            // one.
            const SaveBatch together;
            // Tokens are paid before anything is counted: with 19 of the 20 needed, neither the
            // challenge nor the sweep happens.
            if (deleteDaojuByName(item::GaleToken, TokensForSweep)) saoDang(TowerChallengesToday);
        });
}

/// Sweeps the cleared floors, and counts that against one of the day's allowances.
void Shilian::saoDang(const StoredKey<int>& allowance) {
    const SaveBatch together;
    allowance.add(1);
    reshTZSD();
    // Goes to the lowest floor at once, with 0 seconds, so that the reveal can climb from there.
    moveToFloor(0, 0);
    // A stored count above the tower's height is held to it: 12 cleared floors in a tower of 10
    // sweep 10. The callback moves the list to the floor being revealed, in the time the panel
    // takes for one step.
    sweepPanel_->grantAndReveal(tower::drawRewards(0, std::min(floorsCleared_, tower_->floorCount)),
                                [this](int floor) { moveToFloor(floor, SweepPanel::StepSeconds); });
}
