/*
 * Plays the exploration mode by taps and checks what a run costs and pays: beads, tokens, chests,
 * experience and the run counter. Tests use the shipped areas or replace their table with two
 * cheap ones before the scene opens, which turns the expected figures into small sums. SetUp keeps
 * battles away by a tutorial flag; runIntoBattle clears it and stores both line-ups, so the
 * outcome of the fight is settled in advance.
 */
#include "data/TutorialFlags.h"
#include "data/UserData.h"
#include "items/Inventory.h"
#include "modes/Exploration.h"
#include "tests/battle/LineUps.h"
#include "tests/support/GameTest.h"

namespace {

// An entry is a name and its figures, hit points first: 90000 against 10 decides the battle
// whichever side has which.
constexpr char Giant[] = "关羽:90000,9000,900,300";
constexpr char Weakling[] = "山贼:10,1,1,1";

class Exploration : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // While this flag stands, a run meets no battle, although the sample areas put the chance
        // at 100.
        tutorial::ExplorationIsNew.set(true);
    }

    /// Two areas where a run costs 10 soul beads, a chest holds one star stone and a battle is certain once allowed.
    void openSampleAreas(int beads) {
        const auto row = [](int index) {
            return format(R"({"_sceneTypeIndex": %d, "_sceneName": "山%d", "_costDaoju": "魂珠", "_costOne": 10,
                "_openLevel": 1, "_BattleGL": 100, "_EXP": 5, "_turnMonsters": "", "_couldGets": "星月石",
                "_GQ_GetIcons": "", "_sceneDesc": "", "_imagePath": "houshanback.jpg"})",
                          index, index);
        };
        useTable("WJ_TanSuo", row(0) + "," + row(1));
        setDaojuByName(item::SoulBeads, beads);
        open(scene::Exploration);
    }

    void runIntoBattle(const char* own, const char* enemy) {
        tutorial::ExplorationIsNew.set(false);
        storeLineUps({own}, {enemy});
        tapText("开始探索");
        waitForScene(scene::ExplorationBattle, 10);
        wait(1);
        screenshot("modes/exploration-battle");
        waitForScene(scene::Exploration, 30);
    }

    static int beads() { return getDaojuCountByNmme(item::SoulBeads); }
    static int loot() { return getDaojuCountByNmme(item::StarStone); }
    static int runs() { return getGameCount(exploration::RunsMade); }
};

TEST_F(Exploration, TheFirstAreaIsOpenToANewPlayerAndTheOthersAreLocked) {
    open(scene::Exploration);
    exploration::chestsKey(0).set(6);
    tapAt({755, 130});
    wait(4);
    screenshot("modes/exploration");
    waitForText("探索收获");
    wait(2);
    screenshot("modes/exploration-chests");
    tapText("确定");
    for (int area = 1; area < std::ssize(exploration::areas()); ++area) {
        // The arrows step through the areas by their numbers.
        EXPECT_EQ(exploration::areas()[area].index, area);
        tap("Button_42_0");
        EXPECT_EQ(textOf("Text_3"), format("%d级开启", exploration::areas()[area].openLevel));
        EXPECT_FALSE(find<Widget>("Button_202")->isEnabled());
        screenshot(format("modes/exploration-area%d", area));
    }
    EXPECT_FALSE(isShown("Button_42_0"));
}

TEST_F(Exploration, TokensMultiplyAutomaticRunsUntilTheCostRunsOut) {
    // Two presses make a run threefold, at 30 beads and 2 tokens. Three runs take 90 of the 99
    // beads and 6 of the 7 tokens, and the 9 beads left cannot pay a fourth. Experience is paid
    // for nine single runs, while the run counter goes up by three.
    setDaojuByName(item::GaleToken, 7);
    setDaojuByName(item::Stamina, 100);
    openSampleAreas(99);
    for (int press = 0; press < 2; ++press) tap("Button_42_1");
    tap("CheckBox_1");
    tapText("开始探索");
    waitForText("正在进行第3次探索", 20);
    waitForText("魂珠不足,请补给后继续探索。", 10);
    EXPECT_EQ(beads(), 9);
    EXPECT_EQ(getDaojuCountByNmme(item::GaleToken), 1);
    EXPECT_EQ(getDaojuCountByNmme(item::Experience), 9 * (5 + 10 * getUserLevel()));
    EXPECT_EQ(runs(), 3);

    // Nine chests were won. Eight have been opened together, and the ninth waits for the next tap.
    EXPECT_EQ(loot(), 8);
    tapText("继续开启");
    tapText("确定");
    EXPECT_EQ(loot(), 9);
    tap("Button_45");
    EXPECT_TRUE(shows("您未获得任何道具"));
}

TEST_F(Exploration, ARunThatIsGivenUpOrCannotBePaidYieldsNothing) {
    openSampleAreas(10);
    tapText("开始探索");
    tap("Button_42_0");
    // The question stays open for ten seconds to show that the run stands still meanwhile: a
    // finished one would have taken the 10 beads.
    wait(10);
    tapText("继续");
    tap("Button_42_0");
    tapText("确定");
    EXPECT_EQ(textOf("Image_1/Text_1_0"), "山1");
    EXPECT_EQ(beads(), 10);

    tapText("开始探索");
    // One bead is taken away in mid-run, because the price is charged at the end of a run and not
    // at its start.
    setDaojuByName(item::SoulBeads, 9);
    waitForText("魂珠不足", 10);
    EXPECT_EQ(beads(), 9);
    EXPECT_EQ(runs() + loot() + exploration::chestsKey(1).get() + getDaojuCountByNmme(item::Experience), 0);
}

TEST_F(Exploration, ARunThatMeetsABattleIsChargedOnceAndPaysOnlyAfterAWin) {
    openSampleAreas(100);
    tap("Button_42_0");
    runIntoBattle(Giant, Weakling);
    EXPECT_EQ(beads(), 90);
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(loot(), 1);
    tapText("确定");
    EXPECT_EQ(textOf("Image_1/Text_1_0"), "山1");

    tap("CheckBox_1");
    runIntoBattle(Weakling, Giant);
    waitForText("6秒后自动继续探索");
    screenshot("modes/exploration-defeat");
    waitForText("正在进行第2次探索", 8);
    // The defeat cost its 10 beads as well. The second run, now under way, has not been charged
    // yet.
    EXPECT_EQ(beads(), 80);
    EXPECT_EQ(loot() + exploration::chestsKey(1).get(), 1);
}

}  // namespace
