// The player uses his daily runs of the money tree, the tower, the arena and exploration.
#include <algorithm>

#include "data/DailyReset.h"
#include "data/LineUp.h"
#include "data/MoneyTree.h"
#include "data/Tower.h"
#include "data/UserData.h"
#include "framework/Counters.h"
#include "items/Inventory.h"
#include "modes/Exploration.h"
#include "tests/game/player/Player.h"
#include "town/CityGifts.h"

namespace {

/// The last of the rows that his level opens, or -1.
template <typename Row>
int lastOpen(const std::vector<Row>& rows) {
    const auto isOpen = [](const Row& row) { return row.openLevel <= getUserLevel(); };
    // Counts the open rows, which gives the last one only if the rows are sorted by openLevel:
    // with 10, 20 and 30 at level 25, two are open and the index is 1.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), isOpen)) - 1;
}

}  // namespace

void Player::shakeMoneyTree() {
    // The day's counter is read again for each run, so a run that does not raise it is followed by
    // another try.
    while (MoneyTreeRunsToday.get() < getMaxRCFBSD()) {
        if (isInCity()) {
            pressText("征战");
            pressText("日常副本");
        }
        const int beaten = moneytree::LevelsBeaten.get();
        // Moves up to the first level not yet beaten, or to the last if there is none: of 10
        // levels, 4 beaten lead to index 4 and 10 beaten to index 9.
        while (moneytree::ChosenLevel.get() < std::min<int>(beaten, std::ssize(moneytree::levels()) - 1)) {
            press("Button_18_0");
            game_.wait(0.5f);
        }
        if (beaten == std::ssize(moneytree::levels())) {
            pressText("扫荡");
            continue;
        }
        formTeam(teammode::MoneyTree);
        pressText("挑战");
        fightUntil([this] { return game_.shows("获得奖励"); });
        // The count was read before the fight, so a rise means that this fight was won.
        diary_.moneyTrees.add(moneytree::LevelsBeaten.get() > beaten);
        dismissPopups();
        game_.waitForScene(scene::Chapters);
    }
    goBackToCity();
}

/// In the highest open tower: one try at new floors, and then every other challenge of the day from the ground up.
void Player::climbTower() {
    const int index = lastOpen(tower::towers());
    // Has to come before the tower is looked up, as -1 is no valid index.
    if (index < 0 || TowerChallengesToday.get() >= getSltMaxTZ()) return;
    const tower::Tower& chosen = tower::towers()[index];
    press("ListView_1_1/Button_1_0_3");
    const auto enter = [&] {
        dismissPopups();
        // The tower's name is tapped only if the button inside is out of reach, so enter works
        // from the list of towers as well as from within the tower.
        if (!screen::isReachable(*game_.find("Button_20202"))) pressText(chosen.name);
        game_.wait(0.5f);
    };
    while (TowerChallengesToday.get() < getSltMaxTZ()) {
        enter();
        formTeam(teammode::Tower);
        // The day's first challenge skips this while floors remain uncleared. Later ones, and
        // every one in a tower cleared to the top, choose the first floor.
        if (TowerChallengesToday.get() > 0 || tower::clearedKey(index).get() == chosen.floorCount) {
            patiently([this] { game_.tapBeside("1", "Button_1"); });
        }
        pressText("开始挑战");
        pressText("挑战");
        fightUntil([this] { return game_.isShown("Text_13") && game_.shows("通关"); });
        game_.wait(2);
    }
    enter();
    pressEach("Button_95");
    // Both the button and the day's limit can end the sweeps, whichever comes first.
    while (offers("Button_303") && TowerSweepsToday.get() < getSltMaxSD()) {
        press("Button_303");
        game_.wait(4);
    }
    goBackToCity();
}

/// A few fights at each visit.
void Player::fightInArena() {
    constexpr char Victories[] = "擂台战斗胜利";
    if (getUserLevel() < ArenaLevel) return;
    // Tokens are counted again before each fight: with two left, there are two fights instead of
    // four.
    for (int fight = 0; fight < 4 && getDaojuCountByNmme(item::ChallengeToken) > 0; ++fight) {
        const int victories = getCountByKey(Victories);
        pressText("擂台");
        formTeam(teammode::Arena);
        pressText("匹配对手");
        game_.wait(1);
        pressText("开战");
        // The comma operator moves the game on first and only then looks for the button, so every
        // look sees a new state.
        game_.waitUntil([this] { return game_.step(30), game_.shows("返回主城"); }, 30, "the arena's result");
        game_.wait(1.5f);
        pressText("返回主城");
        // The victory counter is compared with its value before the fight; a draw or a loss leaves
        // it unchanged and counts only as fought.
        diary_.arena.add(getCountByKey(Victories) > victories);
    }
    goBackToCity();
}

/// One run in the newest area, with a gale token if he has one.
void Player::explore() {
    const int index = lastOpen(exploration::areas());
    const exploration::Area& area = exploration::areas().at(index);
    const int tokens = std::min(getDaojuCountByNmme(item::GaleToken), 1);
    // The cost is worked out with the token included, and he turns back before the first tap if he
    // cannot pay it.
    if (!canPay(exploration::runCost(area, tokens))) return;
    press("ListView_1_1/Button_1");
    while (game_.textOf("Image_1/Text_1_0") != area.name) press("Button_42_0");
    if (tokens > 0) press("Button_42_1");
    pressText("开始探索");
    game_.waitUntil([this] { return game_.shows("探索收获"); }, 30, "the end of the run");
    game_.wait(2);
    goBackToCity();
}
