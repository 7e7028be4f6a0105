// The overlay by itself, what the dispatcher does off the main road, and the guides that nothing starts.
#include <functional>

#include "SceneTable.h"
#include "battle/BaseZDScene.h"
#include "data/Account.h"
#include "data/Equip2Tool.h"
#include "data/LevelUpNotice.h"
#include "data/RoleTool.h"
#include "data/Stage.h"
#include "framework/Clicks.h"
#include "framework/ToastLayer.h"
#include "heroes/ChosenHero.h"
#include "heroes/HeloYangCheng.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "tutorial/FB_XSYD.h"
#include "tutorial/GuideFlags.h"
#include "tutorial/XSYD.h"

namespace {

class Tutorial : public GameTest {
protected:
    using Guide = void (XSYD::*)(const std::string&, Node&);

    // The steps go in first and doNext then shows the first of them. The overlay belongs to the
    // scene, and the returned pointer is good only while it is there.
    XSYD* show(std::vector<YDItem> steps) {
        XSYD* overlay = XSYD::addTo(*runningScene(), XSYD::ScreenZOrder);
        overlay->addItems(std::move(steps));
        overlay->doNext();
        return overlay;
    }

    // Taps where the overlay expects it, for a prompt as well as for a line, and lets the movement
    // end before the test looks again.
    void tapThrough() {
        tapAt(find("Button_1_3")->getPosition());
        settle();
    }

    /// Plays a guide on a screen until its overlay hides, and returns how many steps that took.
    int follow(Guide guide, const char* sceneName) {
        open(sceneName);
        // A popup left by the opening of the scene would lie in the way of the taps.
        runningScene()->removeChildByTag(PopupLayer);
        XSYD* overlay = XSYD::addTo(*runningScene(), XSYD::ScreenZOrder);
        (overlay->*guide)(sceneName, *runningScene());
        overlay->doNext();
        int steps = 0;
        // The search finds no overlay once it is hidden or its scene is gone. A guide with nothing
        // to show therefore counts zero steps, and one that never ends stops at 30.
        for (; screen::findOfType<XSYD>() && steps < 30; ++steps) tapThrough();
        return steps;
    }

    /// The development guide as the dispatcher starts it, up to the star-up, whose gift pays for the advancement.
    XSYD* starUpLesson(int starStones) {
        // The guide works on the chosen hero, so the choice, the stones and the flag are in place
        // before the screen opens. Callers pass 5 stones for a star-up that succeeds or 0 for one
        // that is refused.
        ChooseRoleId.set(doGetRole(cast::HuangGai, 2)->getObjectID());
        addDaojuByName(item::StarStone, starStones);
        DevelopmentGuidePending.set(true);
        open(scene::HeroDevelopment);
        XSYD* overlay = XSYD::addTo(*runningScene(), XSYD::ScreenZOrder);
        overlay->initScene(scene::HeroDevelopment, *runningScene());
        overlay->doNext();
        // A line, the star-up tab and the star-up.
        for (int step = 0; step < 3; ++step) tapThrough();
        return overlay;
    }

    // Makes a callback that adds its letter to notes. The text then tells which callbacks ran, how
    // often and in what order.
    auto note(char letter) {
        return [this, letter] { notes += letter; };
    }

    std::string notes;
};

TEST_F(Tutorial, APromptTakesOnlyItsOwnTapAndRunsItsCallbackOnce) {
    XSYD* overlay = show({step::click({50, 310}, "", {50, 30}).then(note('a'))});
    tapAt({998, 430});
    settle();
    EXPECT_EQ(notes, "");

    // 45 above the point of the prompt, and still accepted as a tap on it.
    tapAt({50, 355});
    settle();
    // Asks for a next step when none is left. The callback must not run a second time.
    overlay->doNext();
    EXPECT_EQ(notes, "a");
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(NowScene.get(), scene::MainCity) << "a button under the overlay was pressed";
}

TEST_F(Tutorial, AllOfAWideButtonAnswersItsPrompt) {
    Button* wide = runningScene()->addChild(create<Button>());
    // The button covers x from 350 to 650 and y from 270 to 330, and both prompts point at it.
    wide->setContentSize({300, 60});
    wide->setAnchorPoint({0, 0});
    wide->setPosition({350, 270});
    // This mark must not turn up in notes: the overlay takes the taps, and the button's own
    // handler stays out of it.
    onClick(wide, note('!'));
    show({step::click({420, 300}).then(note('a')), step::click({600, 300}).then(note('b'))});

    // Thirty past the right edge, so no tap on the button.
    tapAt({680, 300});
    EXPECT_EQ(notes, "");
    tapAt({420, 300});
    EXPECT_EQ(notes, "a") << "one tap took two steps";
    // 240 away from the second prompt's point but still on the button, which is enough.
    tapAt({360, 300});
    EXPECT_EQ(notes, "ab");
}

TEST_F(Tutorial, AHandThatWasOnItsWayLeavesTheNextStepAlone) {
    show({step::click({950, 60}, "提示"), step::narrate("下一句").then(note('a'))});
    // Tapped at once, while the hand is still moving in. The second that follows gives a late
    // arrival time to show itself on the next step.
    tapAt({950, 60});
    wait(1);
    EXPECT_FALSE(isShown("quan_1"));
    // A line is moved on by a tap far from its box.
    tapAt({20, 620});
    EXPECT_EQ(notes, "a");
}

TEST_F(Tutorial, TheHandTurnsAtTheEdgesAndTheSkipButtonMakesWay) {
    const struct {
        Vec2 point;
        float skipX;  ///< Where it was, for a point near the right.
        Vec2 handScale;
    } cases[] = {
        {{500, 300}, 80, {0.8f, 0.8f}}, {{935, 300}, 80, {0.8f, 0.8f}},  {{100, 300}, 968, {0.8f, 0.8f}},
        {{500, 30}, 80, {0.8f, -0.8f}}, {{960, 300}, 80, {-0.8f, 0.8f}}, {{960, 30}, 80, {-0.8f, -0.8f}},
    };
    std::vector<YDItem> prompts;
    for (const auto& each : cases) prompts.push_back(step::click(each.point));
    show(std::move(prompts));
    // The prompts follow one another on a single overlay, so a turned hand or a moved skip button
    // has to come back for the next case. The pair at 935 and 960 lies on either side of the point
    // where the hand turns.
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.point.x << "," << each.point.y);
        EXPECT_EQ(find("Button_2")->getPositionX(), each.skipX);
        EXPECT_EQ(find("teacherclick_5")->getScaleX(), each.handScale.x);
        EXPECT_EQ(find("teacherclick_5")->getScaleY(), each.handScale.y);
        tapThrough();
    }
}

TEST_F(Tutorial, ASpeakerSlidesInOnlyWhenTheSpeakerOrTheSideChanges) {
    show({step::left(cast::DiaoChan, "一"), step::left(cast::DiaoChan, "二"), step::right(cast::DiaoChan, "三")});
    wait(0.3f);
    Node* holder = find("Node_1");
    EXPECT_EQ(holder->getPositionX(), 120);
    tapAt({524, 90});
    // A single step is short enough to catch a slide under way, which a longer wait would hide.
    // The full slide is over within 0.3 seconds.
    step();
    EXPECT_EQ(holder->getPositionX(), 120) << "the same speaker came in again";
    tapAt({524, 90});
    step();
    EXPECT_GT(holder->getPositionX(), 1100) << "the other side did not slide in";
    wait(0.3f);
    EXPECT_EQ(holder->getPositionX(), 940);
}

TEST_F(Tutorial, ACallbackThatHidesTheOverlayKeepsTheNextStepOutOfSight) {
    // Declared ahead of the steps because their callbacks need it, and show returns it only after
    // they are built. They capture it by reference and read it when they run.
    XSYD* overlay = nullptr;
    // Starts as true, so a last callback that never ran also fails the test.
    bool wasShownAtTheEnd = true;
    overlay = show({
        step::click({500, 300}).then([&overlay] { overlay->setVisible(false); }),
        step::narrate("一"),
        step::narrate("二").then([&] { wasShownAtTheEnd = overlay->isVisible(); }),
    });
    tapThrough();
    EXPECT_FALSE(overlay->isVisible());
    // The step that came up unseen was not lost: shown again, the overlay goes on with both lines.
    overlay->setVisible(true);
    tapThrough();
    tapThrough();
    EXPECT_FALSE(wasShownAtTheEnd) << "the last step's callback ran before the overlay hid";
}

TEST_F(Tutorial, SkippingRunsEveryCallbackButStopsAtAGift) {
    show({step::narrate("一").then(note('a')), step::click({500, 300}).then(note('b')),
          step::gift("饭团*2").then(note('c')), step::narrate("二").then(note('d'))});
    tapText("跳过");
    // The gift is already paid at this point, but its callback waits until the popup is closed.
    EXPECT_EQ(notes, "ab");
    EXPECT_EQ(getDaojuCountByNmme(item::RiceBall), 2);

    // Closing the gift takes up the skipping again, so the line after it needs no tap of its own.
    tapAt({20, 20});
    EXPECT_EQ(notes, "abcd");
    EXPECT_FALSE(shows("获得奖励"));
    EXPECT_FALSE(StoredKey<bool>("").get());
}

TEST_F(Tutorial, OnlyHeroesHaveABodyAndStrangersAreSilhouettes) {
    show({step::left("路人甲", "一"), step::left(cast::OldMan, "二"), step::left(cast::DiaoChan, "三")});
    EXPECT_FALSE(isShown("Panel_2/body"));
    tapThrough();
    EXPECT_EQ(find("Panel_2/body")->getColor().r, 0);
    tapThrough();
    EXPECT_EQ(find("Panel_2/body")->getColor().r, 255);
}

TEST_F(Tutorial, ADefeatIsConsoledOnceAheadOfTheGuide) {
    // Lets the opening of a scene start the guides; without it no overlay would appear by itself.
    connectFeatures();
    ShowFightAdvice.set(true);
    open(scene::MainCity);
    EXPECT_TRUE(shows("别灰心"));
    screenshot("tutorial/consolation");
    tapThrough();
    EXPECT_TRUE(shows("带上小伙伴"));

    // The advice was used up by its one showing, and with four stages cleared no guide follows, so
    // nothing may appear.
    stage::clearedKey(0).set(4);
    open(scene::MainCity);
    EXPECT_EQ(screen::findOfType<XSYD>(), nullptr);
}

TEST_F(Tutorial, TheFirstFlagThatHoldsChoosesTheGuide) {
    connectFeatures();
    const auto clearedStages = [](int count) { return [count] { stage::clearedKey(0).set(count); }; };
    // Captures the flag by reference, which works because these flags live outside the test.
    const auto due = [](const StoredKey<bool>& flag) { return [&flag] { flag.set(true); }; };
    // Removing the stored value makes the naming due, whereas the false written before each case
    // marks it as done.
    const auto nameless = [] { tutorial::NamingDue.remove(); };
    const auto namedOnce = [] {
        tutorial::NamingDue.remove();
        EditNameCount.set(1);
    };
    const struct {
        std::vector<std::function<void()>> given;
        const char* screen;
        const char* shown;  ///< Empty for no step at all.
    } cases[] = {
        {{}, scene::MainCity, "带上小伙伴"},
        {{clearedStages(3)}, scene::MainCity, "带上实力变强的武将"},
        {{clearedStages(4)}, scene::MainCity, ""},
        {{due(tutorial::EquipmentGuideDue), due(tutorial::RecruitGuideDue)}, scene::MainCity, "先去【酒馆】"},
        {{due(tutorial::BlacksmithGuideDue), due(DevelopmentGuidePending)}, scene::MainCity, "提升装备"},
        {{due(DevelopmentGuidePending), clearedStages(4)}, scene::MainCity, "武将进阶"},
        {{due(tutorial::CompletionGiftDue), nameless}, scene::MainCity, "取个名号"},
        {{due(tutorial::CompletionGiftDue), namedOnce, clearedStages(4)}, scene::MainCity, "完成【新手引导】"},
        {{due(tutorial::CompletionGiftDue), nameless}, scene::Chapters, "选择副本"},
        {{due(tutorial::CompletionGiftDue), clearedStages(4)}, scene::Chapters, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.shown);
        // The cases run in one game, so what an earlier case set is cleared before the next is
        // prepared.
        for (const auto& flag : {tutorial::RecruitGuideDue, tutorial::EquipmentGuideDue, tutorial::BlacksmithGuideDue,
                                 DevelopmentGuidePending, tutorial::CompletionGiftDue, tutorial::NamingDue}) {
            flag.set(false);
        }
        EditNameCount.set(0);
        stage::clearedKey(0).set(0);
        for (const auto& given : each.given) given();

        open(each.screen);
        settle();
        if (*each.shown == '\0') {
            EXPECT_EQ(screen::findOfType<XSYD>(), nullptr) << screen::allText();
        } else {
            EXPECT_TRUE(shows(each.shown)) << screen::allText();
        }
    }
}

TEST_F(Tutorial, ASaveWithoutTheFirstHeroIsSentToMeetHimAndMaySkipAtOnce) {
    connectFeatures();
    tutorial::HasFirstHero.set(false);
    // Heads for another screen on purpose, to show that the missing hero diverts it to the story.
    GoToScene(scene::Backpack);
    waitForScene(scene::Story);
    tapText("跳过");
    EXPECT_EQ(NowScene.get(), scene::MainCity);
    // Skipping the story must still bring the hero, and just one of him.
    EXPECT_EQ(RoleTool::getInstance()->getHeloByType(cast::HuangGai).size(), 1u);
    EXPECT_TRUE(shows("先去【酒馆】"));
}

TEST_F(Tutorial, TheRenamePageCanBeLeftOnceANameIsChosen) {
    connectFeatures();
    tutorial::NamingDue.remove();
    open(scene::MainCity);
    tapThrough();
    // Until a name has been chosen there is no way to leave the page.
    EXPECT_FALSE(isShown("Button_112"));
    tap("Image_1/Button_54");
    tapText("随机");
    tap("Image_1/Button_2_1");
    tapText("确定");

    // The page now has its close button, and leaving it without a second change lets the stage
    // guide go on.
    tapText("修改");
    tap("Button_112");
    EXPECT_TRUE(shows("带上小伙伴"));
}

TEST_F(Tutorial, AStageThatHadToWaitForStaminaIsStillTheTutorials) {
    connectFeatures();
    doGetRole(cast::HuangGai, 0);
    open(scene::Chapters);
    // Two taps lead from the chapters to the stage. The third, without stamina, asks for a battle
    // that cannot be paid for.
    for (int screens = 0; screens < 2; ++screens) tapThrough();
    setDaojuByName(item::Stamina, 0);
    tapThrough();
    EXPECT_EQ(screen::findOfType<FB_XSYD>(), nullptr);

    tap("Button_3");
    // Just the cost of one battle. It is now started by hand rather than under the guide, and must
    // still be the tutorial's own.
    setDaojuByName(item::Stamina, 5);
    tapText("出战");
    EXPECT_NE(screen::findOfType<FB_XSYD>(), nullptr);
}

TEST_F(Tutorial, AStarChestThatGlowsOpensWhileTheGuidePointsAtTheNextStage) {
    connectFeatures();
    stage::clearedKey(0).set(3);
    // Three stars on each of three stages make the nine that light the chest. The loop variable
    // shares its name with the namespace, but before :: only namespaces and types are looked up.
    for (int stage = 0; stage < 3; ++stage) stage::starsKey(0, stage).set(3);
    open(scene::Chapters);
    tapThrough();
    waitForScene(scene::Stages);
    screenshot("tutorial/stage-chest");

    tap("Button_95");
    tapText("确定");
    EXPECT_EQ(getDaojuCountByNmme(item::Ingots), 200 + 50);
    EXPECT_TRUE(shows("已领取"));
    // The chest is let through while the guide waits. Another button of the same screen stays
    // covered, and tapping it throws.
    EXPECT_THROW(tap("Button_100"), std::runtime_error) << "the rest of the screen waits for the guide";
    tapThrough();
    waitForScene(scene::StageDetail);
}

TEST_F(Tutorial, TheGemLessonPaysItsGiftWithNoGreenGemToInlay) {
    connectFeatures();
    tutorial::BlacksmithGuideDue.set(true);
    addDaojuByName("砍柴刀", 1);
    open(scene::Blacksmith);
    // The steps go on to the end although there is no gem: the socket is drilled and stays empty,
    // yet the lesson counts as done and pays.
    for (int steps = 0; steps < 6; ++steps) tapThrough();

    EXPECT_EQ(totalSpentKey(item::Ingots).get(), 10) << "one socket";
    EXPECT_EQ(Equip2Tool::getInstance()->getEquipByType(Equip2Tool::AllTypes).at(0)->getBaoshi(0), nullptr);
    EXPECT_FALSE(tutorial::BlacksmithGuideDue.get());
    for (const char* gift : {"1级黄宝石", "1级蓝宝石"}) EXPECT_EQ(getDaojuCountByNmme(gift), 1) << gift;
    // From 200 ingots, 10 go on the socket and 100 come with the gift.
    EXPECT_EQ(getDaojuCountByNmme(item::Ingots), 200 - 10 + 100);
}

TEST_F(Tutorial, TheAdvancementGiftStandsClearOfTheLineAfterItAndOfItsMessage) {
    XSYD* overlay = starUpLesson(5);
    // The advancement's tab and the advancement.
    for (int step = 0; step < 2; ++step) tapThrough();

    ASSERT_TRUE(shows("完成升星引导"));
    // The hero was given nothing for the advancement, so its absence shows that the star-up gift
    // paid for it.
    ASSERT_FALSE(shows("材料不足"));
    ASSERT_TRUE(overlay->findByName("Panel_2")->isVisible()) << "a line follows the gift";
    Node* popup = runningScene()->getChildByTag(PopupLayer);
    ASSERT_NE(popup, nullptr);
    const Rect gift = popup->findByName("Image_1")->getWorldBounds();
    const Rect confirm = popup->findByName("Button_1")->getWorldBounds();
    const Rect title = popup->findByName("Title")->getWorldBounds();
    const Rect talk = overlay->findByName("Panel_2")->findByName("Image_1")->getWorldBounds();
    const Rect message = runningScene()->getChildByTag(MessageLayer)->getWorldBounds();
    // Popup, talk box and message are on screen together. Their bounds are compared in world
    // coordinates, as they have different parents.
    EXPECT_TRUE(talk.intersection(confirm).isEmpty()) << "the line covers 确定";
    EXPECT_TRUE(talk.intersection(gift).isEmpty());
    EXPECT_TRUE(message.intersection(title).isEmpty()) << "the message covers the title";
    EXPECT_TRUE(message.intersection(gift).isEmpty());
    screenshot("tutorial/advancement-gift");
}

TEST_F(Tutorial, TheStarUpGiftLeavesARefusalToBeReadFirst) {
    // No stones, so the star-up fails, but the lesson goes on and owes its gift.
    starUpLesson(0);
    ASSERT_TRUE(shows("完成升星引导"));
    ASSERT_TRUE(shows("材料不足,升星失败"));
    // The gift waits for the refusal to be closed.
    EXPECT_FALSE(shows("获得奖励")) << "the gift covers the refusal";
    screenshot("tutorial/star-up-refused");
    tapText("确定");
    settle();
    EXPECT_FALSE(shows("材料不足,升星失败"));
    EXPECT_TRUE(shows("获得奖励"));
    EXPECT_EQ(getDaojuCountByNmme("黄盖碎片"), 50);
}

TEST_F(Tutorial, ALostStageCountsAsWon) {
    doGetRole(cast::HuangGai, 0);
    stage::Index.set(2);
    stage::StageCount.set(8);
    // Strong enough that the single hero is sure to lose.
    enemyUnitKey(0).set("黄巾军:90000,90000,900,900");
    runningScene()->addChild(create<FB_XSYD>());
    waitUntil([this] { return isShown("Button_13"); }, 60, "the result");
    settle();
    screenshot("tutorial/lost");
    EXPECT_TRUE(shows("整军再来"));
    // Index 2 is the third stage, so three count as cleared although the battle was lost.
    EXPECT_EQ(stage::clearedKey(0).get(), 3);
    EXPECT_EQ(getDaojuCountByNmme(item::StarStone), 5);
}

TEST_F(Tutorial, EachSpareGuideLeadsFromTheCityToItsScreen) {
    const struct {
        Guide guide;
        int citySteps;
        const char* screen;
        int screenSteps;
    } guides[] = {
        {&XSYD::Part_CKRW, 2, scene::Tasks, 1},        {&XSYD::Part_BCSX, 1, scene::HeroList, 0},
        {&XSYD::Part_WJPY, 1, scene::HeroList, 1},     {&XSYD::Part_PZDW, 2, scene::LineUp, 4},
        {&XSYD::Part_JXMX, 1, scene::Tasks, 0},        {&XSYD::Part_SYDJ, 2, scene::Backpack, 3},
        {&XSYD::Part_STSYD, 2, scene::Exploration, 2},
    };
    for (const auto& each : guides) {
        SCOPED_TRACE(each.screen);
        // Played first from the city, the guide has to end on its screen. There it is started
        // afresh to count the steps that belong to that screen, zero for those that merely lead
        // the way.
        EXPECT_EQ(follow(each.guide, scene::MainCity), each.citySteps);
        EXPECT_EQ(NowScene.get(), each.screen);
        EXPECT_EQ(follow(each.guide, each.screen), each.screenSteps);
    }
    EXPECT_EQ(getDaojuCountByNmme(item::RiceBall), 1);

    // This guide opens at level 10: one level below, it has no step at all.
    setDaojuByName(item::Level, 9);
    EXPECT_EQ(follow(&XSYD::Part_LTYD, scene::MainCity), 0);
    setDaojuByName(item::Level, 10);
    EXPECT_EQ(follow(&XSYD::Part_LTYD, scene::MainCity), 3);
}

TEST_F(Tutorial, TheSpareGuidesWithGiftsGiveThem) {
    stage::clearedKey(0).set(4);
    EXPECT_EQ(follow(&XSYD::Part1_JML, scene::MainCity), 3);
    EXPECT_EQ(getDaojuCountByNmme(item::Ingots), 300);

    // The same guide is started again and again, and each run takes up where the last one stopped.
    // The order of these calls and of the numbers therefore matters.
    for (const int steps : {5, 1}) EXPECT_EQ(follow(&XSYD::Part_SCGM, scene::MainCity), steps);
    for (const int steps : {6, 10, 0}) EXPECT_EQ(follow(&XSYD::Part_SCGM, scene::Shop), steps);
    EXPECT_EQ(getDaojuCountByNmme("2级黄宝石"), 1);

    // The guide spends the ten pieces on the hero, so none are left and one hero is owned.
    setDaojuByName("孙尚香碎片", 10);
    EXPECT_EQ(follow(&XSYD::Part_HCWJ, scene::Backpack), 3);
    tapText("确定");
    EXPECT_EQ(NowScene.get(), scene::MainCity);
    EXPECT_EQ(getDaojuCountByNmme("孙尚香碎片"), 0);
    EXPECT_EQ(RoleTool::getInstance()->getHeloByType("孙尚香").size(), 1u);
}

}  // namespace

// The fixture lives in the unnamed namespace closed above, whose names remain visible in the rest
// of the file.
TEST_F(Tutorial, ALevelUpNoticeOfFiveLinesStandsClearOfTheTalkBox) {
    XSYD* overlay = show({step::narrate("完成【新手引导】")});
    showLevelUpNotice(10, "开启三倍战斗速度,可穿戴10级装备,可开启新的等级礼包", 9);
    settle();
    Node* text = runningScene()->findByName("Text_1_1");
    Node* notice = text->getParent();
    const Rect talk = overlay->findByName("Panel_2")->findByName("Image_1")->getWorldBounds();
    EXPECT_TRUE(talk.intersection(notice->getWorldBounds()).isEmpty()) << "the notice covers the talk box";
    // Heights grow upwards, so the text has to end above the top of the button and begin below the
    // bottom of the title.
    EXPECT_GT(text->getWorldBounds().bottom(), notice->findByName("Button_3")->getWorldBounds().top());
    EXPECT_LT(text->getWorldBounds().top(), notice->findByName("PopupTitle")->getParent()->getWorldBounds().bottom());
    screenshot("tutorial/level-up-notice");
}
