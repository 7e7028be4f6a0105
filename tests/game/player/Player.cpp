/*
 * Plays the scripted player's days. For each visit, play sets the clock, starts the game through
 * the tutorial pupil and quits it afterwards, so progress has to survive a restart. A visit
 * alternates between strengthening the team and trying the campaign, with the other modes in
 * between, and earn measures what an activity brings in by the worth gained before and after it.
 * All of this is booked in one Diary, which play returns.
 */
#include "tests/game/player/Player.h"

#include <algorithm>

#include "data/Stage.h"
#include "framework/Counters.h"
#include "items/DaojuTool.h"
#include "items/Inventory.h"
#include "tests/support/TutorialPupil.h"

namespace {

constexpr std::int64_t Hour = 3600;
// Lets hours of the day be added directly: day 1 at 8 is 32 hours after this midnight and 20 hours
// after the start.
constexpr std::int64_t FirstMidnight = GameDriver::StartTime - 12 * Hour;

/// He starts at noon, and skips lunch on every other day.
std::vector<int> visitingHours(int day) {
    if (day == 0) return {12, 18, 22};
    return day % 2 == 0 ? std::vector{8, 12, 19} : std::vector{8, 19};
}

/// The worth in silver of the currencies, materials and tokens that he has ever been given.
std::int64_t worthGained() {
    std::int64_t worth = 0;
    for (const char* name :
         {item::Silver, item::Ingots, item::SoulBeads, item::StarStone, item::RefiningStone, item::AdvancementStone,
          item::AttributePill, item::DivineEssence, item::LowCrystal, item::MiddleCrystal, item::HighCrystal,
          item::LowSummonToken, item::MiddleSummonToken, item::HighSummonToken, item::GaleToken}) {
        // Adds up what was ever gained, not what is in stock, so that spending does not reduce an
        // activity's income. The product is widened to 64 bits before it is formed.
        worth += std::int64_t{totalGainedKey(name).get()} * getDaojuByName(name)->getPrice();
    }
    return worth;
}

}  // namespace

const Diary& Player::play(int chapters, int mostDays) {
    chaptersWanted_ = chapters;
    TutorialPupil pupil(game_);
    for (int day = 0; day < mostDays; ++day) {
        for (const int hour : visitingHours(day)) {
            // The clock is never set back: if a visit lasts beyond the next planned hour, the next
            // one begins at the present time.
            game_.setClock(std::max(game_.now(), FirstMidnight + (day * 24 + hour) * Hour));
            // Has to be read before visit, because the first call of earn puts an entry into the
            // income.
            const bool isNew = diary_.income.empty();
            diary_.beginVisit(game_.now());
            pupil.start();
            if (isNew) {
                pupil.play();
                press("Button_29");  // The tutorial ends with the tasks open.
            }
            visit();
            diary_.endVisit(game_.now());
            // Returns before quit, so the game is still running when the goal is reached.
            if (isDone()) return diary_;
            game_.quit();
            game_.forgetHistory();
        }
    }
    return diary_;
}

void Player::visit() {
    game_.wait(2);
    goBackToCity();
    const int powerBefore = teamPower();
    earn("gifts", &Player::claimGifts);
    // A new level or a stronger team may open the road again, and a task may pay in food.
    for (int round = 0; round < 3; ++round) {
        strengthen();
        earn("campaign", &Player::advance);
        if (isDone()) return;
        // The first round goes straight back to strengthening; the tree, exploration and sweeps
        // wait for the second and third.
        if (round == 0) continue;
        earn("tree", &Player::shakeMoneyTree);
        earn("exploration", &Player::explore);
        earn("campaign", &Player::sweepStages);
    }
    earn("tower", &Player::climbTower);
    earn("arena", &Player::fightInArena);
    earn("events", &Player::claimEvents);
    strengthen();
    earn("campaign", &Player::advance);
    // Equal power counts as idle too. The visit that reaches the goal returns earlier and is not
    // judged.
    diary_.idleVisits += teamPower() <= powerBefore;
}

void Player::strengthen() {
    earn("tasks", &Player::claimTasks);
    shop();
    useBackpack();
    recruit();
    develop();
    buyEquipment();
    equip();
}

void Player::earn(const std::string& source, void (Player::*activity)()) {
    const std::int64_t before = worthGained();
    (this->*activity)();
    // A source gets its entry even if it brought nothing, so it is listed with 0%.
    diary_.income[source] += worthGained() - before;
}

bool Player::isDone() const {
    return getCountByKey(stage::ChaptersCleared) >= chaptersWanted_;
}
