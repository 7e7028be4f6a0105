/*
 * Climbs towers in real battles and checks what is paid, stored and shown on the way.
 * openSampleTower replaces the tables of towers and floors and enters the tower, so a test sets
 * its length and the point of defeat by the enemies it lists. challenge then starts the climb,
 * which goes from floor to floor by itself until a defeat or the top brings up the list of
 * rewards. Progress, daily counts and items are stored values: tests set them before opening the
 * tower and read them afterwards.
 */
#include "battle/SLTZDScene.h"
#include "data/DailyReset.h"
#include "data/Tower.h"
#include "data/UserData.h"
#include "items/DaojuTool.h"
#include "items/Inventory.h"
#include "tests/battle/LineUps.h"
#include "tests/support/GameTest.h"
#include "tests/support/RichSave.h"

namespace {

/// Strikes first, and falls to one blow.
constexpr char Pest[] = "山贼:10,150,1,300";
// Placed on a floor, he ends the climb there, so the list of rewards comes up with the floors
// below him.
constexpr char Giant[] = "吕布:900000,90000,9000,900";

class Tower : public GameTest {
protected:
    /// Opens a tower with one enemy to a floor. Floor n pays n star stones, and healing after it costs 100 n silver.
    void openSampleTower(const std::vector<const char*>& enemies, const char* reward = "星月石*") {
        std::string floors;
        for (int number = 1; const char* enemy : enemies) {
            // With the default reward, floor 2 gets the pool 星月石*2 and, below, a healing price of
            // 200. An empty reward leaves the pools empty.
            const std::string pool = *reward ? reward + std::to_string(number) : "";
            floors += format(R"(%s{"Role1": "%s", "Role2": "", "Role3": "", "Role4": "", "Role5": "", "_getIcons": "",
                                "_couldGets": "%s", "_resetYinbi": %d, "_resetYunBao": 7})",
                             number > 1 ? "," : "", enemy, pool.c_str(), 100 * number);
            ++number;
        }
        useTable("Floors", floors);
        // The tower finds its floors by the name Floors, which has to match the table stored just
        // above. A chest reads as floor/item x count; the third one lacks the count.
        useTable("SLT_Set", format(R"({"_OpenLevel": 1, "_MaxCeng": %zu, "_Name": "小塔", "_SrcPath": "Floors",
            "_Desc": "", "_Image": "", "_Baoxiang1": "2/魂珠x5", "_Baoxiang2": "3/魂珠x50", "_Baoxiang3": "1/魂珠"})",
                                   enemies.size()));
        open(scene::Tower);
        tap("Button_9");
    }

    void challenge() {
        // No enemies are stored, since they come from the floor table.
        storeLineUps({"关羽:50000,900,100,50"}, {});
        tapText("开始挑战");
        tapText("挑战");
        waitForScene(scene::TowerBattle);
    }

    /// Ticks the automatic box under the list of rewards, and waits for the next list.
    void restartAutomatically() {
        // A restart is set off by the act of ticking and not by a box that is already ticked, so a
        // ticked box is cleared first.
        if (find<CheckBox>("CheckBox_1_0_1")->isSelected()) tap("CheckBox_1_0_1");
        tap("CheckBox_1_0_1");
        waitForText("2秒后自动挑战下一层");
        screenshot("modes/tower-restart");
        // The old list has to go first: its own 通关 would satisfy the next wait at once.
        waitUntil([this] { return !isShown("Text_13"); });
        waitForText("通关", 60);
    }

    static int wounds() { return -screen::findOfType<SLTZDScene>()->getRole(Side::Own, 0)->getAddHP(); }
    static int stones() { return getDaojuCountByNmme(item::StarStone); }
};

TEST_F(Tower, AClimbPaysEachFloorOnceHoweverOftenItRestarts) {
    openSampleTower({Pest, Pest, Giant});
    EXPECT_FALSE(find<Widget>("Button_303")->isEnabled());
    challenge();
    waitForText("通关2层", 60);
    EXPECT_EQ(stones(), 1 + 2);
    restartAutomatically();
    // The restart goes on at the floor that was lost, and the floors already paid add nothing.
    EXPECT_TRUE(shows("小塔3层"));
    EXPECT_EQ(stones(), 1 + 2);
    settle();
    screenshot("modes/tower-defeat");
    tapText("确定");
    waitForScene(scene::Tower);
    EXPECT_EQ(tower::clearedKey(0).get(), 2);
    // The climb and its restart together count as one challenge.
    EXPECT_TRUE(shows("今日挑战次数1/"));

    // The top floor too is paid once, although a restart fights it again.
    openSampleTower({Pest, Pest, Pest});
    challenge();
    waitForText("通关3层", 60);
    // The box that is still ticked from the last climb restarts nothing by itself.
    ASSERT_TRUE(find<CheckBox>("CheckBox_1_0_1")->isSelected());
    // Longer than the countdown of two seconds, so a restart set off by the old tick would have
    // removed the list by now.
    wait(4);
    EXPECT_TRUE(isShown("Text_13"));
    restartAutomatically();
    // The sum covers both climbs: floors 1 and 2 were paid in the first, floor 3 in the second,
    // and the repeated fight for floor 3 added nothing.
    EXPECT_EQ(stones(), 1 + 2 + 3);
}

TEST_F(Tower, TheListOfAClimbShowsFourFloorsWholeAndAPartOfTheNextAboveThem) {
    openSampleTower({Pest, Pest, Pest, Pest, Pest, Giant});
    challenge();
    waitForText("通关5层", 120);
    wait(2);
    const Rect list = find("ListView_2")->getWorldBounds();
    std::vector<std::string> whole;
    std::vector<std::string> inPart;
    for (Node* caption : screen::findAll("ListView_2/Caption")) {
        const Rect row = caption->getParent()->getWorldBounds();
        // Vertical positions grow upwards. A row is whole if it lies between both edges of the
        // list, and it is in part if the upper edge cuts through it.
        if (row.bottom() >= list.bottom() && row.top() <= list.top()) whole.push_back(screen::captionOf(*caption));
        if (row.bottom() < list.top() && row.top() > list.top()) inPart.push_back(screen::captionOf(*caption));
    }
    EXPECT_THAT(whole, testing::ElementsAre("第2层", "第3层", "第4层", "第5层"));
    EXPECT_THAT(inPart, testing::ElementsAre("第1层")) << "the list shows that it goes on";
    screenshot("modes/tower-climb");
}

TEST_F(Tower, TheControlsGiveWayToTheCutInOfASkill) {
    openSampleTower({"黄巾军:90000,0,400,-150"});
    storeLineUps({"关羽:90000,1000,0,-150:青龙斩"}, {});
    tapText("开始挑战");
    tapText("挑战");
    waitForScene(scene::TowerBattle);
    wait(1.5f);
    SLTZDScene& battle = *screen::findOfType<SLTZDScene>();
    // The skill is cast directly instead of waiting until it is due, so the checks below can be
    // timed from this moment.
    ASSERT_TRUE(battle.doRoleHelloSkill(battle.getRole(Side::Own, 0)));
    wait(0.5f);
    screenshot("modes/tower-cutin");
    EXPECT_FALSE(isShown("CheckBox_1_0_1"));
    EXPECT_FALSE(isShown("CheckBox_1_0_2"));
    // By now 1.7 seconds have passed since the cast, and the controls must be back.
    wait(1.2f);
    EXPECT_TRUE(isShown("CheckBox_1_0_1"));
}

TEST_F(Tower, WoundsCarryOverUnlessTheirHealingIsPaidAtTheWonFloorsPrice) {
    tower::clearedKey(0).set(4);
    // Healing after floor 2 costs 200 and leaves 50 of the 250. After floor 3 it would cost 300,
    // which 50 cannot pay, so the wounds go along to floor 4 and the 50 remain.
    setDaojuByName(item::Silver, 250);
    openSampleTower({Pest, Pest, Pest, Pest});
    tapBeside("1", "Button_1");
    challenge();
    waitForText("小塔2层", 30);
    EXPECT_GT(wounds(), 0);
    // Winning a lower floor again does not pull the stored progress down.
    EXPECT_EQ(tower::clearedKey(0).get(), 4);

    tap("CheckBox_1_0_3");
    EXPECT_TRUE(shows("7元宝"));
    tap("CheckBox_1_0_2");
    // The two ways to pay for healing exclude each other: ticking silver clears the box for
    // ingots.
    EXPECT_FALSE(find<CheckBox>("CheckBox_1_0_3")->isSelected());
    waitForText("小塔3层", 30);
    EXPECT_EQ(wounds(), 0);
    waitForText("小塔4层", 30);
    EXPECT_GT(wounds(), 0);
    EXPECT_EQ(getDaojuCountByNmme(item::Silver), 50);
}

TEST_F(Tower, SweepsAreGrantedWhenPaidAndEndWithTheDaysAllowances) {
    tower::clearedKey(0).set(2);
    // One sweep and one challenge are left for today.
    TowerSweepsToday.set(getSltMaxSD() - 1);
    TowerChallengesToday.set(getSltMaxTZ() - 1);
    setDaojuByName(item::GaleToken, 19);
    openSampleTower({Pest, Pest, Pest});
    tapAt(find("Button_303")->getWorldBounds().center());
    // The stones are counted after a single step, so the reward for floors 1 and 2 has to be
    // granted at once and not when its display ends.
    step();
    EXPECT_EQ(stones(), 3);
    tapText("确定");

    // On the first pass the tokens are one short and nothing is paid. The token added then
    // completes the price, and the second pass spends them. The last one added is the one left
    // over.
    for (const int expected : {3, 6}) {
        tapText("扫荡");
        tapText("转扫荡");
        EXPECT_EQ(stones(), expected);
        addDaojuByName(item::GaleToken, 1);
    }
    tapText("确定");
    EXPECT_EQ(getDaojuCountByNmme(item::GaleToken), 1);
    tapText("扫荡");
    EXPECT_TRUE(shows("您的今日扫荡次数已达上限"));
    // Turning a challenge into a sweep has used up the last challenge as well.
    tapText("开始挑战");
    EXPECT_TRUE(shows("您今日挑战次数已达上限"));
}

TEST_F(Tower, AChestIsClaimedOnceWhenItsFloorIsCleared) {
    tower::clearedKey(0).set(2);
    openSampleTower({Pest, Pest, Pest});
    hold("Node_5_2/Button_95");
    EXPECT_TRUE(shows("通关第3层可领取:魂珠x50"));
    release();
    tap("Node_5_1/Button_95");
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 5);
    // Leaving the tower and entering it again shows that the claim is remembered and not just a
    // state of the button.
    tap("Button_100");
    tap("Button_9");
    EXPECT_FALSE(find<Widget>("Node_5_1/Button_95")->isEnabled());
}

TEST_F(Tower, OneFloorAnEmptyPoolAndABadChestDoNoHarm) {
    tower::clearedKey(0).set(1);
    openSampleTower({Pest}, "");
    // The third chest names no count, and it is left out instead of being offered.
    EXPECT_FALSE(isShown("Node_5_3"));
    tapText("扫荡");
    tapText("确定");
    challenge();
    waitForText("通关1层", 30);
    tapText("确定");
    waitForScene(scene::Tower);
}

TEST_F(Tower, TheShippedTowersOpenByLevelAndByATapButNotADrag) {
    for (const tower::Tower& row : tower::towers()) {
        // The progress bar divides by the floors above the first.
        EXPECT_GE(row.floorCount, 2) << row.name;
        // Floors are looked up from zero, so this is the last one. Finding it shows that the table
        // reaches as far as the tower claims.
        EXPECT_TRUE(tower::findFloor(row.floorTable, row.floorCount - 1)) << row.name;
        for (const auto& chest : row.chests) EXPECT_TRUE(chest && findDaoju(chest->reward.name)) << row.name;
    }
    makePlayerRich();
    // Exactly the level that opens the second tower, so the test also covers the limit itself.
    setDaojuByName(item::Level, tower::towers()[1].openLevel);
    tower::clearedKey(0).set(15);
    tower::clearedKey(1).set(7);
    open(scene::Tower);
    screenshot("modes/towers");
    tapAt({875, 270});
    settle();
    drag({525, 270}, {-300, 0});
    settle();
    EXPECT_EQ(textOf("Text_1_0_0_1X"), "试练塔");
    screenshot("modes/towers-end");

    tapText("朱雀塔");
    wait(0.5f);
    // With seven floors cleared the page stands at the eighth, while the climb is offered from the
    // seventh.
    EXPECT_EQ(textOf("Text_1_0_0_21"), "第8层");
    screenshot("modes/tower");
    tapText("扫荡");
    wait(2);
    screenshot("modes/tower-sweep");
    tapText("确定");
    tapText("开始挑战");
    EXPECT_TRUE(shows("是否从【7层】开始挑战"));
    tapText("挑战");
    waitForScene(scene::TowerBattle);
    tap("CheckBox_1_0_2");
    wait(2);
    screenshot("modes/tower-battle");
    waitForText("通关", 900);
    wait(2);
    screenshot("modes/tower-rewards");
}

}  // namespace
