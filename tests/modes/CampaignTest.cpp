/*
 * Tests the campaign screens: the chapter list, a chapter's stage list with its star chests, the
 * stage detail, and the sweep. The helpers write progress straight into the stored keys, which the
 * scenes read when they open, so a test sets its state first and opens or reopens the scene
 * afterwards. The current chapter and stage are such shared keys too. Clicks then lead from
 * chapter to stage to battle, and the tests check what was opened, paid and granted.
 */
#include "data/UserData.h"
#include "framework/Counters.h"
#include "items/Inventory.h"
#include "items/SweepPanel.h"
#include "modes/Campaign.h"
#include "modes/GQDesc.h"
#include "tests/support/GameTest.h"

namespace {

constexpr char Next[] = "Button_18_0";
constexpr char Previous[] = "Button_18";
constexpr char Sweep[] = "Button_303";
constexpr char CloseSweep[] = "Button_2872";

// Checked when compiling: 2 against a limit of 3 costs nothing, and 4 against 3 at a base of 10
// costs 20.
static_assert(campaign::sweepPrice(2, 3, 10) == 0 && campaign::sweepPrice(4, 3, 10) == 20);

class Campaign : public GameTest {
protected:
    static void clear(int chapter, std::initializer_list<int> stars) {
        int index = 0;
        // The results go to stages 0, 1, 2 and so on, and index ends as their number: {3, 3, 2}
        // marks three stages cleared, which makes index 3 the next to play.
        for (const int result : stars) stage::starsKey(chapter, index++).set(result);
        stage::clearedKey(chapter).set(index);
    }

    void openStage(int chapter, int index) {
        // The index is stored unchecked, which lets a test ask for a stage that does not exist.
        campaign::enterChapter(chapter);
        stage::Index.set(index);
        open(scene::StageDetail);
    }

    /// A first chapter without rewards of its own, whose one stage costs 7 stamina and drops 3 star stones.
    void openPlainStage() {
        useTable("plain", R"({"_GQ_Title": "一", "_GQ_Name": "村口", "_GQ_SrcPath": "campaign/stage1_1", "_GQ_Tili": 7,
            "_GQ_GMSD_COST": 10, "_GQ_Image": "FuBen/0.jpg", "_GQ_Enemy": "黄巾军", "_GQ_CouldGets": "星月石*3",
            "_GQ_GetIcons": "", "_GQ_Desc": ""})");
        // The chapter is entered first and its stage table and rewards are replaced afterwards, so
        // that the plain ones are in force when the scene opens.
        campaign::enterChapter(0);
        campaign::StageTable.set("plain");
        campaign::ChapterRewards.set("");
        open(scene::StageDetail);
    }

    static int owned(const char* name) { return getDaojuCountByNmme(name); }
};

TEST_F(Campaign, AChapterOpensWithTheLevelAndTheOneBefore) {
    clear(0, {3, 3, 2});
    open(scene::Chapters);
    // FileNode_1_1 is the centre, with 1_0 to its left and 1_2 to its right; the first chapter has
    // no left neighbour.
    EXPECT_FALSE(isShown("FileNode_1_0"));
    EXPECT_FALSE(isShown(Previous)) << "nothing lies before the first chapter";
    EXPECT_EQ(textOf("FileNode_1_1/Text_222"), format("3/%d", campaign::chapters()[0].stageCount));

    // The chapter before is now cleared, but the level is still too low, so the second chapter
    // stays shut.
    setCountByKey(stage::ChaptersCleared, 1);
    tap(Next);
    EXPECT_EQ(textOf("FileNode_1_1/Text_1811"), "未开启");
    EXPECT_FALSE(screen::isReachable(*find("FileNode_1_1/Button_95_0_0_0")));

    setDaojuByName(item::Level, 50);
    open(scene::Chapters);
    screenshot("modes/chapters");
    EXPECT_EQ(textOf("FileNode_1_1/Text_1811"), "已开启");
    // Level 50 alone does not open the third chapter, as one cleared chapter covers no more than
    // the second.
    EXPECT_EQ(textOf("FileNode_1_2/Text_1811"), "未开启");

    tap("FileNode_1_0/Button_95_0_0_0");
    EXPECT_EQ(NowScene.get(), scene::Chapters) << "a side chapter only comes to the centre";
    // The first tap brought the first chapter to the centre; a second one there enters it.
    tapAt({524, 200});
    waitForScene(scene::Stages);
    EXPECT_EQ(textOf("Text_13"), campaign::chapters()[0].name);
}

TEST_F(Campaign, TheChaptersTabCentresTheLastChapterUntilTheArrowsMoveAway) {
    const std::string last = campaign::chapters().back().name;
    open(scene::Chapters);
    tapText("日常副本");
    tapText("普通副本");
    EXPECT_EQ(textOf("FileNode_1_1/Text_18333"), last);
    EXPECT_FALSE(isShown("FileNode_1_2"));
    EXPECT_FALSE(isShown(Next));

    open(scene::Chapters);
    EXPECT_EQ(textOf("FileNode_1_1/Text_18333"), last) << "the list reopens where it was left";
    tap(Previous);
    // Going back one chapter moves the last one from the centre to the right.
    EXPECT_EQ(textOf("FileNode_1_2/Text_18333"), last);
    EXPECT_TRUE(isShown(Next) && isShown(Previous));
}

TEST_F(Campaign, TheStageListPagesAroundTheNextStage) {
    clear(2, {3, 1, 2});
    campaign::enterChapter(2);
    open(scene::Stages);
    // Stages stand 135 apart from x = 190, so this is the fifth place. With three cleared, the
    // fourth stage is the furthest one open.
    tapAt({190 + 135 * 4, 260});
    settle();
    EXPECT_EQ(NowScene.get(), scene::Stages) << "the fifth stage is locked";

    // The first text found is that of the stage just left of the view, so after one step it is
    // still the first stage. Three steps bring the fourth stage to the front, and the next one
    // stays there with a notice.
    for (const char* first : {"第1关", "第2关", "第3关", "第3关"}) {
        tap(Next);
        EXPECT_EQ(textOf("ScrollView_1/Text_15"), first);
    }
    EXPECT_TRUE(shows("没有更多了"));
    tap(Previous);
    // One step back puts the third stage in front, so the second place holds the one with index 3.
    tapAt({190 + 135, 260});
    waitForScene(scene::StageDetail);
    EXPECT_EQ(textOf("Text_1_0_0_1X"), campaign::findStage(3)->name);
}

TEST_F(Campaign, AChestOpensOnceAndOnlyWithItsStars) {
    clear(1, {3, 3, 2, 3});
    campaign::enterChapter(1);
    // The chapter has 3 + 3 + 2 + 3 = 11 stars, enough for the first two chests but not for the
    // one at 20. The unreadable entry yields no chest, hence three.
    campaign::ChapterChests.set("6:元宝*50,11:银币*5,20:元宝*900,broken");
    const int before = owned(item::Ingots);
    open(scene::Stages);
    const std::vector<Node*> chests = screen::findAll("Button_95");
    ASSERT_EQ(chests.size(), 3);

    hold(chests[2]);
    EXPECT_TRUE(shows("20星可领取:元宝*900"));
    release();
    tap(chests[0]);
    EXPECT_EQ(owned(item::Ingots), before + 50);

    // The scene is opened anew to show that the opened chest was remembered.
    open(scene::Stages);
    screenshot("modes/stages");
    EXPECT_FALSE(find<Button>("Button_95")->isEnabled());
    EXPECT_TRUE(shows("已领取"));
}

TEST_F(Campaign, AStageIsPaidForOnce) {
    setDaojuByName(item::Stamina, 6);
    openPlainStage();
    int starts = 0;
    // The callback runs once the stage has been paid for, so counting its calls counts the starts.
    const auto start = [&starts] { screen::findOfType<GQDesc>()->doStart([&starts] { ++starts; }); };
    start();
    EXPECT_EQ(starts, 0);

    // 14 would pay for two starts at 7 each, so it is not a lack of stamina that stops the second.
    setDaojuByName(item::Stamina, 14);
    start();
    start();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(owned(item::Stamina), 7);
    EXPECT_EQ(stage::Rewards.get(), "星月石*3");
}

TEST_F(Campaign, ABattleCutOffIsGoneWithWhatItsStartCost) {
    openPlainStage();
    wait(1.5f);  // The new player's stamina fills up at the first tick of the clock.
    const int stamina = owned(item::Stamina);
    tap("Button_20202");
    waitForScene(scene::StageBattle);
    wait(3);
    // Leaves in the middle of the fight by entering the game again. The 7 stamina stay spent, and
    // neither stars nor a defeat are recorded.
    enterGame();
    EXPECT_EQ(owned(item::Stamina), stamina - 7);
    EXPECT_EQ(stage::starsKey(0, 0).get(), 0);
    EXPECT_EQ(getCountByKey("战斗失败"), 0) << "nor is it counted as lost";
}

TEST_F(Campaign, AnUnreadableStageCanStillBeLeft) {
    openStage(0, 99);
    // Index 99 has no stage, so the start button must do nothing and the way back must still work.
    tap("Button_20202");
    tap("Button_100");
    EXPECT_EQ(NowScene.get(), scene::Stages);
}

TEST_F(Campaign, EveryStageFitsItsScreen) {
    for (int chapter = 0; chapter < std::ssize(campaign::chapters()); ++chapter) {
        for (int index = 0; index < campaign::chapters()[chapter].stageCount; ++index) {
            openStage(chapter, index);
            EXPECT_FALSE(find<Text>("Text_22")->overflows()) << textOf("Text_22");
        }
    }
    EXPECT_FALSE(widget<Text>(runningScene(), "HelpText")->overflows());
    screenshot("modes/stage-last");
}

TEST_F(Campaign, SweepsNeedThreeStarsAndComeBackNextDay) {
    setDaojuByName(item::Stamina, 500);
    clear(0, {3, 2});
    open(scene::Chapters);
    tapText("进入");
    tapText("第2关");
    // The second stage was cleared with two stars, one short of what a sweep needs.
    EXPECT_FALSE(find<Button>(Sweep)->isEnabled());

    openStage(0, 0);
    screenshot("modes/stage");
    // The allowance is read before the first sweep, and the panel is closed after each so that the
    // button can be reached again.
    const int allowed = getFBSDCount();
    for (int sweep = 0; sweep < allowed; ++sweep) {
        tap(Sweep);
        if (sweep == 0) screenshot("modes/sweep");
        tap(CloseSweep);
    }
    EXPECT_EQ(textOf("Text_18_0"), format("%d/%d", allowed, allowed));
    EXPECT_FALSE(find<Button>(Sweep)->isEnabled());

    passDays(1);
    // The stage stays open across the change of day, and the running game gets time to notice it.
    wait(16);
    setDaojuByName(item::Experience, 0);  // No notice of a new level is to cover the list.
    tap("Button_100");
    tapText("第1关");
    EXPECT_TRUE(find<Button>(Sweep)->isEnabled());
}

TEST_F(Campaign, ASweepIsGrantedInFullBeforeItsRowsAppear) {
    clear(0, {3});
    openPlainStage();
    setDaojuByName(item::Stamina, 6);
    tap(Sweep);
    EXPECT_TRUE(shows("体力不足"));

    setDaojuByName(item::Stamina, 7);
    // What follows is checked right after the touch, before the panel has its close button: the 7
    // stamina are gone and the 3 star stones are already there.
    tapAt(find(Sweep)->getWorldBounds().center());
    EXPECT_FALSE(isShown(CloseSweep));
    EXPECT_EQ(owned(item::Stamina), 0);
    EXPECT_EQ(owned(item::StarStone), 3);
    EXPECT_EQ(owned(item::Experience), stage::Experience.get());
}

TEST_F(Campaign, ALongSweepScrollsToItsLastRow) {
    openStage(0, 0);
    std::vector<int> revealed;
    std::vector<SweepPanel::Line> lines;
    for (int tag = 0; tag < 5; ++tag) lines.push_back({"第1层", {item::Silver, 10}, tag});
    screen::findOfType<SweepPanel>()->grantAndReveal(lines, [&revealed](int tag) { revealed.push_back(tag); });
    wait(1.2f);
    EXPECT_THAT(revealed, testing::ElementsAre(0, 1, 2, 3, 4));
    // Position 0 is the lower end of the list, where the fifth row is in view.
    EXPECT_EQ(find<ListView>("ListView_2")->getInnerContainerPosition().y, 0);
}

}  // namespace
