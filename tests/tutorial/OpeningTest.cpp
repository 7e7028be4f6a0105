// The opening battle and the dialogue tables of the story, apart from the rest of the tutorial.
#include <algorithm>

#include "battle/BattleSpeed.h"
#include "tests/support/GameTest.h"
#include "tutorial/XSYD.h"
#include "tutorial/XSYD_ZhanDou.h"

namespace {

using testing::ElementsAre;

class Opening : public GameTest {
protected:
    // Puts the opening battle on screen and keeps a pointer to it. The tests need this call before
    // they touch battle, which is null until then.
    void startTheBattle() {
        Director::get().replaceScene(create<XSYD_ZhanDou>());
        wait(0.5f);
        battle = screen::findOfType<XSYD_ZhanDou>();
        ASSERT_NE(battle, nullptr);
    }

    int souls() const { return battle->getArmy(Side::Own).souls.hunCount; }

    XSYD_ZhanDou* battle = nullptr;
};

TEST_F(Opening, TheStoryPageKeepsEveryTouchFromTheTalkBeneathIt) {
    startTheBattle();
    ASSERT_TRUE(shows("桃园三英"));
    const std::string firstLine = textOf("Text_111");

    // One tap on the page away from its button, one on the button while the page is still
    // unrolling. Neither may close the page or reach the talk below.
    tapAt({800, 400});
    tapAt(find("Button_1")->getWorldBounds().center());
    settle();
    EXPECT_TRUE(shows("桃园三英")) << "the button worked before the page had unrolled";
    EXPECT_EQ(textOf("Text_111"), firstLine);

    // The button is enabled once the page is whole, so the tap that follows is the first that
    // counts.
    waitUntil([this] { return find<Widget>("Button_1")->isEnabled(); }, 5, "the whole page");
    tapText("继续");
    EXPECT_FALSE(shows("桃园三英"));
    EXPECT_EQ(textOf("Text_111"), firstLine) << "the talk went on under the page";
}

TEST_F(Opening, WithoutItsTalkTheFightWaitsForThePage) {
    // An empty table gives no lines, which leaves the page as the one thing that holds back the
    // fight.
    useTable("XSYD_zd0", "");
    startTheBattle();
    wait(3);
    // A count of -1 means that no turn has begun, even after three seconds.
    EXPECT_EQ(battle->getTurnCount(), -1);

    tapText("继续");
    waitUntil([this] { return isShown("teacherclick_5"); }, 10, "the first lesson");
    EXPECT_EQ(battle->getTurnCount(), 1);
}

TEST_F(Opening, EachLessonComesOnceAndTheEndingPageLeadsToTheStory) {
    // Set to 2 so that the 1 expected at the end shows that the battle changed it.
    AddSpeed.set(2);
    startTheBattle();
    tapText("继续");

    std::vector<std::string> hints;
    // Each round meets a lesson, a line of talk or the ending page. The bound of 30 ends a run in
    // which a lesson keeps coming back.
    for (int taps = 0; taps < 30; ++taps) {
        waitUntil([this] { return isShown("teacherclick_5") || isShown("Text_111") || shows("事了拂衣"); }, 60,
                  "a lesson");
        if (shows("事了拂衣")) break;
        wait(0.7f);
        if (!isShown("teacherclick_5")) {
            tapAt({524, 90});
            continue;
        }
        // The reference stays valid for this round, as nothing is added to the list until the next
        // one.
        const std::string& hint = hints.emplace_back(textOf("Text_3"));
        if (hint.starts_with("已经获得足够能量槽")) {
            EXPECT_EQ(souls(), 9);
        }
        tapAt(find("Button_1_3")->getPosition());
        // The tap on this lesson releases the skill of the first hero, so its cost has gone from
        // the 9 points.
        if (hint.starts_with("右下角的数值")) {
            EXPECT_EQ(souls(), 9 - battle->getRole(Side::Own, 0)->getSP());
        }
    }
    // Exact and in order, so a lesson shown twice fails as well as one left out.
    EXPECT_THAT(hints, ElementsAre("每一次出击和被攻击都会增加能量进度", "已经获得足够能量槽，英雄们可以释放大技能了",
                                   "右下角的数值是武将释放技能所需要消耗的能量点", "冷却回合数"));
    EXPECT_EQ(AddSpeed.get(), 1);

    tapAt(find("Button_1")->getWorldBounds().center());
    settle();
    EXPECT_NE(screen::findOfType<XSYD_ZhanDou>(), nullptr) << "the ending page was left before it had unrolled";
    wait(2);
    tapText("继续");
    waitForScene(scene::Story);
    EXPECT_TRUE(shows("来晚了"));
}

/// Each table holds a line, and whoever speaks is seen: a hero, or one who stands in for a stranger.
TEST_F(Opening, EverySpeakerOfTheStoryTablesIsSeen) {
    for (const char* table : {"XSYD_0", "XSYD_zd0"}) {
        SCOPED_TRACE(table);
        std::vector<YDItem> steps = step::fromTable(table, {});
        // Without a line of talk the loop below would check nothing and still pass.
        ASSERT_TRUE(std::ranges::any_of(steps, [](const YDItem& each) { return each.type == YDItem::Talk; }));

        XSYD* overlay = XSYD::addTo(*runningScene(), XSYD::ScreenZOrder);
        overlay->addItems(steps);
        overlay->doNext();
        // Walks the same list that the overlay was given, one tap to a step, so each is checked
        // while it is on show. After the last tap the overlay has to be hidden.
        for (const YDItem& each : steps) {
            if (each.type == YDItem::Talk) {
                EXPECT_TRUE(isShown("Panel_2/body")) << each.who;
            }
            tapAt({524, 90});
            settle();
        }
        EXPECT_FALSE(overlay->isVisible());
        // Removed before the next table, so that its lookups do not find this overlay.
        overlay->removeFromParent();
    }
}

}  // namespace
