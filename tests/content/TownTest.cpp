// What the shops, the sign-in and the events take for granted in their tables.
#include <map>
#include <set>

#include "data/DailyReset.h"
#include "framework/Calendar.h"
#include "framework/Table.h"
#include "tests/content/Checks.h"
#include "town/HuoDong_Set.h"
#include "town/ShopGood.h"
#include "town/SignIn.h"
#include "town/TaskTool.h"

namespace content {
namespace {

TEST_F(Content, GoodsHaveTheirOwnIdsAndGrantRealItems) {
    std::set<int> ids;
    std::map<std::string, std::set<bool>> hasSubTabs;
    for (const char* name : {ShopTable, MysteryShopTable}) {
        for (const ShopGood& good : table<ShopGood>(name)) {
            SCOPED_TRACE(good.name);
            EXPECT_TRUE(ids.insert(good.id).second);
            EXPECT_GT(good.unitPrice(), 0);
            for (const GiveInfo& line : good.contents()) checkItem(line.name);
            hasSubTabs[good.type].insert(!good.smallType.empty());
        }
    }
    for (const auto& [tab, answers] : hasSubTabs) EXPECT_EQ(answers.size(), 1) << tab;
}

TEST_F(Content, TheSignInFillsTheLongestMonthAndItsChestsOpenInTheShortest) {
    EXPECT_EQ(signInRewards().size(), 31);
    // A day's row is granted as one item, so a give string of several would name none.
    for (const GiveInfo& reward : signInRewards()) {
        checkItem(reward.name);
        EXPECT_GT(reward.count, 0) << reward.name;
    }
    ASSERT_EQ(signInChests().size(), 3);
    EXPECT_LE(signInChests().back().threshold, 28);
}

// The daily reset takes each task's baseline before it zeroes these, so a task that counted one could never be done.
TEST_F(Content, NoDailyTaskCountsWhatTheDayStartsAtZero) {
    const std::set<std::string> zeroed{TowerSweepsToday.name(), TowerChallengesToday.name(), ArenaFightsToday.name(),
                                       SignInsToday.name(), MoneyTreeRunsToday.name()};
    for (const Task& task : TaskTool::getInstance()->getAllTasks(DailyTaskTable))
        EXPECT_FALSE(zeroed.contains(task.counter)) << task.name;
}

TEST_F(Content, TwoLimitedEventsRunOnEveryDayForYears) {
    EXPECT_EQ(TaskTool::getInstance()->getAllTasks("HD_Daily").size(), 7);
    for (int day = 20260101; day < 20370101; day = addDays(day, 1)) {
        int running = 0;
        for (const HuoDong_Set& event : allEvents())
            running += event.isLimited && event.visit(day).window.isUnderWay(day);
        ASSERT_GE(running, 2) << day;
    }
}

}  // namespace
}  // namespace content
