// A new player's first sitting, by taps alone and against the real server.
#include "data/RoleTool.h"
#include "data/Stage.h"
#include "data/UserData.h"
#include "engine/base/Format.h"
#include "heroes/Team.h"
#include "items/Inventory.h"
#include "modes/Campaign.h"
#include "tests/support/GameTest.h"

namespace {

class MainRoad : public ColdStartTest {
protected:
    static std::vector<Role2*> heroes() { return RoleTool::getInstance()->getHeloByType(herofilter::All); }

    /// Taps through whatever is said until the result stands.
    void watchBattle() {
        waitForScene(scene::StageBattle);
        // Taps on for up to 180 rounds of a second. Running out of time is not reported here, so
        // the caller has to go on and check the result.
        for (int second = 0; second < 180 && !isShown("Button_3_0"); ++second) {
            tapAt({524, 400});
            wait(1);
        }
    }
};

TEST_F(MainRoad, RecruitsFormsATeamWinsAStageAndFindsItAllAfterARestart) {
    enterGame();
    const int account = getUserID();
    // Counted before the first recruiting: the two heroes gained in this sitting must still be
    // there after the restart.
    const int heroCount = static_cast<int>(heroes().size()) + 2;

    tapText("酒馆");
    tapAt({410, 74});
    settle();
    tapText("100元宝");
    wait(2);
    // The dialog is closed if it came up, and its absence is accepted.
    if (shows("获得武将")) tapText("确定");
    tap("Button_240");

    tapText("征战");
    tapText("进入");
    tapText("第1关");
    tapText("配置队伍");
    tap("Button_44_now_0_0");
    for (Node* card : screen::findAll("ScrollView_35/Button_1")) tap(card);
    tapText("军师");
    tap("ScrollView_2/Button_1");
    tapText("上阵");
    EXPECT_TRUE(shows("已配置"));
    // Read once the team is confirmed, and kept for comparison with the team that is loaded after
    // the restart.
    const Team team = Team::ofMode(teammode::Campaign);

    tapAt({830, 117});
    watchBattle();
    screenshot("modes/first-victory");
    tap("Button_3_0");
    EXPECT_EQ(getUserLevel(), 2);

    // Entering a second time stands for the restart. What follows must come from what was saved:
    // account, level, heroes, items and team.
    enterGame();
    EXPECT_EQ(getUserID(), account);
    EXPECT_EQ(getUserLevel(), 2);
    EXPECT_EQ(std::ssize(heroes()), heroCount);
    EXPECT_EQ(getDaojuCountByNmme(item::Ingots), 100);
    EXPECT_EQ(getDaojuCountByNmme(item::MiddleSummonToken), 0);
    EXPECT_EQ(Team::ofMode(teammode::Campaign).members, team.members);

    // Taken from the chapter's own data, so the totals expected below follow a change in the
    // number of stages.
    const int stages = campaign::chapters()[0].stageCount;
    tapText("征战");
    EXPECT_TRUE(shows(engine::format("1/%d", stages)));
    tapText("进入");
    EXPECT_TRUE(shows(engine::format("3/%d", stage::starsFor(0) * stages))) << "three of the chapter's stars";
    tapText("第2关");
    EXPECT_TRUE(shows("已配置"));
    EXPECT_THAT(ownUnitKey(0).get(), testing::EndsWith(":1"));
}

}  // namespace
