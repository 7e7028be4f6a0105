/*
 * Runs a climb through the tower inside one scene: a won floor raises floorIndex_, and after a
 * short pause the survivors are healed, the next enemies loaded and the fight started again.
 * Defeat or the last floor leads to payForFloors instead. The player's choices and the healing
 * prices live in stored keys, which showControls reads back into the boxes and texts. initEnemy
 * stores a floor's prices, and healSurvivors must charge them before the next floor's replace
 * them.
 */
#include "battle/SLTZDScene.h"

#include <algorithm>

#include "data/Tower.h"
#include "framework/SaveBatch.h"
#include "items/Inventory.h"
#include "items/SweepPanel.h"

namespace {

/// How the player pays for healing between floors.
enum Healing { NoHealing, ForSilver, ForIngots };
const StoredKey<int> ChosenHealing{"resetHpType", NoHealing};
const StoredKey<int> SilverToHeal{"_resetYinbi"};
const StoredKey<int> IngotsToHeal{"_resetYuanBao"};
const StoredKey<bool> IsAuto{"SLT_IsAuto"};

constexpr char AutoBox[] = "CheckBox_1_0_1";
constexpr char SilverBox[] = "CheckBox_1_0_2";
constexpr char IngotBox[] = "CheckBox_1_0_3";
constexpr char CountdownText[] = "Text_8_00820";
constexpr char RestartTimer[] = "restart";

/// The controls stay within reach above the list of rewards.
constexpr int ControlsLayer = PopupLayer + 1;
constexpr float SecondsBetweenFloors = 1.5f;
constexpr int SecondsToRestart = 3;

// Without a choice this gives the price in ingots, which showControls then displays.
GiveInfo healingPrice() {
    if (ChosenHealing.get() == ForSilver) return {item::Silver, SilverToHeal.get()};
    return {item::Ingots, IngotsToHeal.get()};
}

}  // namespace

bool SLTZDScene::init() {
    // With 10 floors, a stored 12 becomes 9; with no floors, the -1 from min is raised to 0.
    // initEnemy uses both the floor and the controls, so they are set before the base class's
    // init.
    floorIndex_ = std::max(0, std::min(tower::FloorIndex.get(), tower::FloorCount.get() - 1));
    controls_ = addChild(loadLayout("shilianta/BC_BattleScene.csb"), ControlsLayer);
    wireBox(AutoBox, [this](bool ticked) { setAuto(ticked); });
    // Both boxes write the same key, so ticking one clears the other once showControls runs, and
    // unticking either means no healing.
    wireBox(SilverBox, [](bool ticked) { ChosenHealing.set(ticked ? ForSilver : NoHealing); });
    wireBox(IngotBox, [](bool ticked) { ChosenHealing.set(ticked ? ForIngots : NoHealing); });
    if (!BaseZDScene::init()) return false;
    // The controls lie over the field, where the cut-in of a skill would pass under them.
    schedule("clearOfCutIn", 0, [this] { controls_->setVisible(!isShowingCutIn()); });
    return true;
}

void SLTZDScene::addSceneNode() {
    useLayout("ZhanDou/SLTScene.csb");
}

void SLTZDScene::initEnemy() {
    if (const tower::Floor* floor = tower::findFloor(tower::FloorTable.get(), floorIndex_)) {
        SilverToHeal.set(floor->silverToHeal);
        IngotsToHeal.set(floor->ingotsToHeal);
        // Every slot is written, so none keeps an enemy of the floor before. If the floor is not
        // found, prices and enemies stay as stored.
        for (int slot = 0; slot < LineUpSize; ++slot) enemyUnitKey(slot).set(floor->roles[slot]);
    }
    setShown(controls_, CountdownText, false);
    showControls();
    setText(widget(sceneNode_, "zhengyingmingzi_6_0"), "Text_2",
            format("%s%d层", tower::Name.get().c_str(), floorIndex_ + 1));
    BaseZDScene::initEnemy();
}

void SLTZDScene::wireBox(std::string_view name, std::function<void(bool ticked)> onToggle) {
    widget<CheckBox>(controls_, name)->setToggleListener([this, onToggle = std::move(onToggle)](bool ticked) {
        guardedClick([&] { onToggle(ticked); });
        // This also takes back a tick that the guard has dropped.
        showControls();
    });
}

void SLTZDScene::showControls() {
    const int healing = ChosenHealing.get();
    widget<CheckBox>(controls_, AutoBox)->setSelected(IsAuto.get());
    widget<CheckBox>(controls_, SilverBox)->setSelected(healing == ForSilver);
    widget<CheckBox>(controls_, IngotBox)->setSelected(healing == ForIngots);
    setShown(controls_, "Text_2", healing != NoHealing);
    setShown(controls_, "Text_2_1", healing == NoHealing);
    const GiveInfo price = healingPrice();
    setText(controls_, "Text_3", std::to_string(price.count) + price.name);
}

/// Switched on while no fight runs, it starts the battle anew with a fresh team.
void SLTZDScene::setAuto(bool on) {
    IsAuto.set(on);
    // Ends a count already under way, so that a new tick starts from the full time.
    unschedule(RestartTimer);
    setShown(controls_, CountdownText, on && getIsOver());
    if (!on || !getIsOver()) return;
    secondsToRestart_ = SecondsToRestart;
    schedule(RestartTimer, 1, [this] { countDown(); });
    countDown();
}

// The direct call from setAuto shows 3 at once and the timer then shows 2, 1 and 0. The call that
// shows 0 takes the count to -1 and reopens the battle.
void SLTZDScene::countDown() {
    setText(controls_, CountdownText, format("%d秒后自动挑战下一层", secondsToRestart_));
    if (--secondsToRestart_ >= 0) return;
    unschedule(RestartTimer);
    GoToScene(scene::TowerBattle);
}

Node* SLTZDScene::gameWin(bool win) {
    const SaveBatch together;
    if (win) {
        const StoredKey<int> best = tower::clearedKey(tower::Index.get());
        // Winning index 4 makes floorIndex_ 5, which is both the number cleared and the index of
        // the next floor.
        best.set(std::max(best.get(), ++floorIndex_));
    }
    if (!win || floorIndex_ >= tower::FloorCount.get()) {
        payForFloors();
        return nullptr;
    }
    // init reads this key back, so a scene opened anew starts from the floor reached.
    tower::FloorIndex.set(floorIndex_);
    sceneNode_->scheduleOnce("nextFloor", SecondsBetweenFloors, [this] {
        healSurvivors();
        initEnemy();
        gameSatr();
    });
    return nullptr;
}

// One price covers the whole team, and it is taken only if somebody is wounded. If it cannot be
// paid, nobody is healed. A unit that lacks 300 points has an getAddHP of -300 and so gets 300
// back.
void SLTZDScene::healSurvivors() {
    const auto isWounded = [](const BBRole* unit) { return unit->getAddHP() < 0; };
    if (ChosenHealing.get() == NoHealing || std::none_of(my_.liveRoles.begin(), my_.liveRoles.end(), isWounded)) return;
    if (const GiveInfo price = healingPrice(); !deleteDaojuByName(price.name, price.count)) return;
    for (BBRole* unit : my_.liveRoles) unit->addHP(-unit->getAddHP());
}

void SLTZDScene::payForFloors() {
    auto* list = addChild(create<SweepPanel>("shilianta/SDList.csb", 0.1f), PopupLayer);
    setText(list, "Text_13", format("通关%d层", floorIndex_));
    list->setOnClose([this] {
        // A countdown still running could otherwise reopen the battle after the player has closed
        // the list.
        unschedule(RestartTimer);
        GoToScene(scene::Tower);
    });
    const int first = tower::FirstUnpaidFloor.get();
    const std::vector<SweepPanel::Line> rewards = tower::drawRewards(first, floorIndex_);
    setShown(list, "NoRewards", rewards.empty());
    list->grantAndReveal(rewards);
    // A restart belongs to the same challenge, and must not be paid for these floors again.
    tower::FirstUnpaidFloor.set(std::max(first, floorIndex_));
}
