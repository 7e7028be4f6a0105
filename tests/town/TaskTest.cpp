/*
 * Checks the order of daily and main tasks, their rewards, what a new day restarts and the VIP
 * level that their points add up to. The small tables tie each row to one counter, so raising it
 * moves daily and main tasks together, while level, date and earlier claims decide which rows are
 * open and where they stand. The last test works on the tables as it finds them.
 */
#include "data/UserData.h"
#include "framework/Counters.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "town/TaskTool.h"

namespace {

using testing::ElementsAre;

constexpr char Claim[] = "Button_14_0_0_0";
constexpr char TasksButton[] = "Button_1_0_1_0";

// The text in more goes in raw before the closing brace, so it has to begin with a comma. The two
// rewards name the same item and have to add up to 5.
std::string taskRow(int id, const char* name, int target, const char* goTo = "", const char* more = "") {
    return format(R"({"ID":%d,"Name":"%s","Desc":"","SrcName":"wins","SrcTag":%d,"Score":10,"GoTo":"%s",)"
                  R"("Gives":"魂珠*2,魂珠*3"%s})",
                  id, name, target, goTo, more);
}

std::vector<std::string> dailyNames() {
    std::vector<std::string> names;
    for (const Task& task : TaskTool::getInstance()->getDayTasks()) names.push_back(task.name);
    return names;
}

class Tasks : public GameTest {
protected:
    void SetUp() override {
        enterGame();
        useTable(DailyTaskTable, taskRow(1, "甲", 9, scene::Backpack) + "," + taskRow(2, "乙", 1) + "," +
                                     taskRow(3, "丙", 2) + "," + taskRow(4, "丁", 1, "", R"(,"OpenLevel":2)"));
        useTable(MainTaskTable, taskRow(1, "主", 3));
    }
    // No scene is opened here; the running one gets 16 seconds to take up the new date.
    void startNextDay() {
        passDays(1);
        wait(16);
    }
};

TEST_F(Tasks, AreListedClaimableFirstClaimedOnceAndLeadToTheirScene) {
    addCountByKey("wins", 3);
    // With three wins 丙 (2) and 乙 (1) can be claimed and come first, the higher id leading; 甲
    // stands at 3 of 9. 丁 is absent until level 2.
    EXPECT_THAT(dailyNames(), ElementsAre("丙", "乙", "甲"));
    waitUntil([this] { return isShown("Button_1_0_1_0/hongdian"); });
    tap(TasksButton);
    EXPECT_TRUE(isShown("Tab1/Sprite_8"));
    EXPECT_TRUE(shows("2/2") && shows("3/9"));

    tapBeside("乙", Claim);
    tapText("确定");
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 5);
    EXPECT_EQ(getCountByKey("成就点"), 10);
    EXPECT_THAT(dailyNames(), ElementsAre("丙", "甲", "乙"));

    tapText("主线任务");
    EXPECT_FALSE(shows("甲"));
    EXPECT_FALSE(isShown("Sprite_8"));
    tapText("每日任务");
    EXPECT_TRUE(shows("已领取"));
    // 乙 is claimed and 甲 unfinished, which leaves the button of 丙.
    EXPECT_EQ(screen::findAll(Claim).size(), 1u);
    tapText("前往");
    EXPECT_EQ(NowScene.get(), scene::Backpack);
}

TEST_F(Tasks, ANewDayRestartsEveryDailyTaskAndNoOther) {
    addCountByKey("wins", 3);
    tap(TasksButton);
    tapBeside("乙", Claim);
    tapText("确定");
    startNextDay();
    // The screen still holds yesterday's rows, and 丙 was claimable then. With the counts
    // restarted, this tap must grant nothing.
    tapBeside("丙", Claim);
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 5) << "yesterday's row must not spend today's claim";

    setDaojuByName(item::Level, 2);
    EXPECT_THAT(dailyNames(), ElementsAre("甲", "乙", "丙", "丁"));
    addCountByKey("wins", 1);
    EXPECT_THAT(dailyNames(), ElementsAre("丁", "乙", "甲", "丙"));
    // The main task keeps its 3 wins across the day and adds the new one. Its progress is not cut
    // to the target of 3.
    EXPECT_EQ(TaskTool::getInstance()->getTasksByFile(MainTaskTable).front().getProgress(), 4);
}

using TaskTables = GameTest;

TEST_F(TaskTables, FillBothTabsAndGrantThePointsOfTheHighestVipLevel) {
    addCountByKey("战斗胜利", 3);
    addCountByKey("探索次数", 1);
    tap(TasksButton);
    screenshot("town/tasks-daily");
    tapText("主线任务");
    tap(Claim);
    tapText("确定");
    screenshot("town/tasks-main");

    setDaojuByName(item::Level, 60);
    for (const Task& task : TaskTool::getInstance()->getTasksByFile(MainTaskTable)) {
        EXPECT_LE(task.rewards.size(), 3u) << task.name << " would overflow its row";
        task.doGet();
    }
    // The level is worked out from the points, so this comes after the last grant.
    UserData::getInstance()->judeVip();
    EXPECT_EQ(getUserVipLevel(), 8);
}

}  // namespace
