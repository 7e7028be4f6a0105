// Navigation, the screen timers, the click guard, dialogs, messages and sound.
#include <thread>

#include "data/DailyReset.h"
#include "data/HeroCards.h"
#include "data/Stamina.h"
#include "data/UserData.h"
#include "engine/audio/Audio.h"
#include "engine/base/Files.h"
#include "framework/AppHooks.h"
#include "framework/CScene.h"
#include "framework/DongHuaTool.h"
#include "framework/GameInfo.h"
#include "framework/LocalLog.h"
#include "framework/Sound.h"
#include "framework/Text.h"
#include "framework/ToastLayer.h"
#include "items/Inventory.h"
#include "online/UpdateLayer.h"
#include "tests/support/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Replaces the table of scenes with bare ones and records tutorial calls and callbacks in events,
// in the order in which they happen.
class ScreenTest : public GameTest {
protected:
    /// Stands on a bare full screen, so that nothing of the city gets in the way.
    void SetUp() override {
        GameTest::SetUp();
        setSceneTable({{"空地", SceneEntry::Mode::Replace, create<CScene>},
                       {"战场", SceneEntry::Mode::Replace, create<CScene>, "zhandou.mp3", BattleMode::Tower},
                       {"面板", SceneEntry::Mode::Overlay, create<CLayer>},
                       {scene::Login, SceneEntry::Mode::Replace, create<CScene>}});
        appHooks().addTutorialOverlay = [this](const std::string& name, Node&) { events.push_back("guide " + name); };
        open("空地");
        // Opening the bare scene has itself called the tutorial hook; tests start from an empty
        // list.
        events.clear();
    }

    std::function<void()> note(std::string word) {
        return [this, word = std::move(word)] { events.push_back(word); };
    }
    // The default parent is looked up at each call, so the button lands on whichever scene is
    // running then. It covers 0 to 100 both ways, so a tap at (50, 50) hits it.
    Button* addButton(Node* parent = runningScene()) {
        Button* button = parent->addChild(create<Button>());
        button->setContentSize({100, 100});
        button->setPosition({50, 50});
        return button;
    }
    static engine::Audio& audio() { return Director::get().audio(); }

    std::vector<std::string> events;
};

// An overlay becomes a child of the running scene and leaves the music alone; a replacement
// destroys the old scene, which empties the NodeRef.
TEST_F(ScreenTest, ASwitchReplacesTheSceneOrLiesOverIt) {
    const NodeRef<> first = runningScene();
    open("面板");
    EXPECT_EQ(screen::findOfType<CLayer>()->getParent(), first.get());
    EXPECT_EQ(audio().getMusic(), "sound/zhucheng.mp3");

    // Both are changed on purpose: a new full screen has to start at normal speed and unpaused,
    // whatever the one before left behind.
    Director::get().setTimeScale(2);
    Director::get().pause();
    GoToScene("战场", [this](Node& built) { events.emplace_back(&built == runningScene() ? "configured" : "other"); });
    waitForScene("战场");
    EXPECT_FALSE(first);
    EXPECT_EQ(ZDType.get(), 3);
    EXPECT_EQ(Director::get().getTimeScale(), 1);
    EXPECT_FALSE(Director::get().isPaused());
    EXPECT_EQ(audio().getMusic(), "sound/zhandou.mp3");

    open(scene::Login);
    // The tutorial hook runs before the caller's callback, and the login scene does not call it at
    // all.
    EXPECT_THAT(events, ElementsAre("guide 面板", "guide 战场", "configured"));
}

TEST_F(ScreenTest, TheLatestOfTwoRequestsWinsAndAnUnknownNameSaysSo) {
    GoToScene("面板", [this](Node&) { events.emplace_back("first"); });
    // Three frames later the first switch is still pending, so the second request can replace its
    // target. The callback that runs is nevertheless the one given first.
    step(3);
    GoToScene("战场", [this](Node&) { events.emplace_back("second"); });
    settle();
    EXPECT_THAT(events, ElementsAre("guide 战场", "first"));

    GoToScene("宠物", [](Node&) { FAIL(); });
    waitForText("[宠物]暂未开放,敬请期待");
    // The name is taken over even though no such scene could be opened.
    EXPECT_EQ(NowScene.get(), "宠物");
}

TEST_F(ColdStartTest, TheFirstSceneStaysUnderTheUpdateScreen) {
    launch();
    waitUntil([] { return screen::findOfType<UpdateLayer>() != nullptr; }, 1, "the update screen");
    EXPECT_EQ(screen::findOfType<UpdateLayer>()->getParent(), runningScene());
    EXPECT_EQ(dynamic_cast<CScene*>(runningScene()), nullptr);
}

// The message board's layout uses the name ListView_1 too, so a search from the scene must reach
// the screen's own widget and not the board's.
TEST_F(ScreenTest, TheMessageBoardHidesNoNameOfTheScreen) {
    Node* own = runningScene()->addChild(create<ListView>());
    own->setName("ListView_1");
    EXPECT_EQ(seekNodeByName(runningScene(), "ListView_1"), own);
}

// A stamina is its points and the second of its next step; here a step takes 300 s and the maximum
// is 20. With the next step 700 s ago, those at -700, -400 and -100 are due, so 5 becomes 8. The
// following step is counted from now, not from the last one due.
TEST(StaminaRuleTest, PaysEveryStepThatIsDueUpToTheMaximum) {
    constexpr int Now = 1'800'000'000;
    struct Case {
        Stamina before;
        int pointsPerStep;
        Stamina after;
    };
    const Case cases[] = {
        {{5, Now + 1}, 1, {5, Now + 1}},     {{5, Now}, 1, {6, Now + 300}},   {{5, Now - 250}, 1, {6, Now + 300}},
        {{5, Now - 700}, 1, {8, Now + 300}}, {{19, Now}, 5, {20, Now + 300}}, {{50, Now - 700}, 1, {50, Now + 300}},
        {{5, 0}, 1000, {20, Now + 300}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(staminaAt(Now, test.before, {20, test.pointsPerStep, 300}), test.after) << test.before.nextStepAt;
    }
}

TEST_F(ScreenTest, TheTimersKeepClockStaminaBarAndUploadGoing) {
    runningScene()->addChild(loadLayout("common/ResourceBar.csb"));
    wait(1);
    int uploads = 0;
    appHooks().uploadSave = [&](const std::function<void()>& done) {
        ++uploads;
        done();
    };
    setDaojuByName(item::Stamina, 0);
    LastUpLoadTimeSec.set(ServerTimeSec.get());
    // Uploads are 900 s apart: 897 s are too few, and 903 s bring exactly one.
    wait(897);
    EXPECT_EQ(uploads, 0);
    wait(6);
    EXPECT_EQ(uploads, 1);
    EXPECT_THAT(LocalLog::getInstance()->getLogString(), HasSubstr("【定时上传存档】"));
    EXPECT_NEAR(ServerTimeSec.get(), now(), 1);
    // Integer division counts full steps only, so the seconds of a step still running add no
    // stamina.
    EXPECT_EQ(textOf("Button_1_1/Text_2"), format("%d/%d", 903 / getOneAddTiliTime() * getOneAddTili(), getMaxTili()));

    tap("Button_1_0/Button_16");
    EXPECT_EQ(NowScene.get(), scene::SupplyIngots);
}

TEST_F(ScreenTest, ANewScreenHearsTheServersClockAtOnce) {
    // Two days pass at once, so the stored second is far behind until the new screen has asked the
    // server.
    passDays(2);
    open("战场");
    EXPECT_NEAR(ServerTimeSec.get(), now(), 1);
    EXPECT_EQ(CurrentDate.get(), 20270311) << "the day's reset comes with it";
}

TEST_F(ScreenTest, TheClickGuardDropsAHastySecondClickUnlessPaused) {
    onClick(addButton(), note("click"));
    tapAt({50, 50});
    tapAt({50, 50});
    EXPECT_EQ(events.size(), 1u);
    wait(0.3f);
    tapAt({50, 50});
    // The tap before has just started the guard's window again, so the next one would be dropped
    // if the game were not paused.
    Director::get().pause();
    tapAt({50, 50});
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ScreenTest, ADialogIsModalAndAnswersOnce) {
    onClick(addButton(), note("under"));
    showDialog("是否花费50元宝购买一次扫荡次数？今日还可购买3次。")
        ->setCancel("取消", note("no"))
        ->setSure("确定", note("yes"));
    settle();
    screenshot("framework/dialog");
    EXPECT_LT(find("Button_3")->getPositionX(), find("Button_2")->getPositionX());
    tapAt({50, 50});

    // Taken once, because the button may no longer be there to find after the first tap.
    const Vec2 sure = find("Button_2")->getWorldBounds().center();
    for (int times = 0; times < 2; ++times) {
        setClickNum(10);
        tapAt(sure);
    }
    settle();
    EXPECT_THAT(events, ElementsAre("yes"));
    EXPECT_EQ(screen::findOfType<ToastLayer>(), nullptr);

    // Without any button set the dialog still has its confirming one, and this closes it even
    // while the game is paused.
    showDialog("只有一句话");
    Director::get().pause();
    tap("Button_2");
    EXPECT_FALSE(shows("只有一句话"));
}

TEST_F(ScreenTest, TheBackKeyAnswersADialogAsItsCancelAndThenLeavesTheScreen) {
    enterGame();
    open(scene::Backpack);
    // With a cancel button the back key runs its callback; without one it counts as the confirming
    // button.
    for (const bool canCancel : {true, false}) {
        ToastLayer* dialog = showDialog("确定吗")->setSure("确定", note("sure"));
        if (canCancel) dialog->setCancel("取消", note("cancel"));
        settle();
        pressBack();
        EXPECT_EQ(screen::findOfType<ToastLayer>(), nullptr) << canCancel;
    }
    EXPECT_THAT(events, ElementsAre("cancel", "sure"));
    pressBack();
    EXPECT_EQ(NowScene.get(), scene::MainCity);
    pressBack();
    EXPECT_EQ(NowScene.get(), scene::MainCity) << "the city has no way back";
}

TEST_F(ScreenTest, ABurstOfMessagesStacksAndLeaves) {
    wait(3);
    showMessage("复位", 0);
    wait(1);
    std::vector<float> rows;
    // Turns heights into row numbers, with row 0 at 416 and 35 between rows, so 451 is row 1. A
    // burst reuses the rows from -2 to 2 instead of climbing off the screen.
    for (int n = 0; n < 8; ++n) rows.push_back((showMessage("银币不足", 1)->getPositionY() - 416) / 35);
    EXPECT_THAT(rows, testing::Pointwise(testing::FloatNear(0.001f), {0, 1, 2, 1, 2, -2, -1, 0}));
    wait(2);
    EXPECT_FALSE(shows("银币不足"));

    const Node* wrapped = showMessage(replaced(std::string(25, '.'), ".", "长"), 1);
    // 25 wide characters do not fit on one line, so the box grows in height.
    EXPECT_EQ(wrapped->getContentSize(), Size(570, 82));
    settle();
    screenshot("framework/message");
}

// The icon sits on another popup, so closing the held panel must not close the popup beneath it.
TEST_F(ScreenTest, AHeldPanelGoesWithTheFingerOrItsWidgetAndTakesNothingElse) {
    showToast("别的弹窗");
    Button* icon = addButton(screen::findOfType<ToastLayer>());
    showWhileHeld(
        icon, [] { return popIn(getTextToast("详情")); }, 0.2f);
    // A short tap ends before the 0.2 s of holding are over, so the panel never opens.
    tapAt({50, 50});
    settle();
    EXPECT_FALSE(shows("详情"));

    hold(icon);
    EXPECT_TRUE(shows("详情"));
    release();
    EXPECT_FALSE(shows("详情"));

    hold(icon);
    // No release reaches a widget that is gone; the panel has to notice this by itself within a
    // frame.
    icon->removeFromParent();
    step();
    EXPECT_FALSE(shows("详情"));
    EXPECT_TRUE(shows("别的弹窗"));
}

TEST_F(ScreenTest, ARowDoesNotActAfterItsListWasDragged) {
    ScrollView* list = runningScene()->addChild(create<ScrollView>());
    list->setContentSize({100, 100});
    list->setInnerContainerSize({100, 300});
    // Brings the lowest 100 of the 300 units into view, where the button lies.
    list->jumpToBottom();
    TapFilter(list).onClick(addButton(list), note("row"));
    drag({50, 60}, {0, -30});
    EXPECT_THAT(events, testing::IsEmpty());
    // A finger that slips by 5 still makes a tap, whereas the 30 above made a drag.
    drag({50, 40}, {0, -5});
    EXPECT_THAT(events, ElementsAre("row"));
}

TEST_F(ScreenTest, ALookupByNameTakesTheFirstInPreOrder) {
    const NodePtr root = create<Node>();
    root->setName("甲");
    // The deeper node lies under the first child, so it comes before the shallower one of the same
    // name under the second.
    Node* deep = root->addChild(create<Node>())->addChild(create<Node>());
    deep->setName("乙");
    root->addChild(create<Node>())->setName("乙");
    EXPECT_EQ(seekNodeByName(root.get(), "甲"), root.get());
    EXPECT_EQ(seekNodeByName(root.get(), "乙"), deep);
    EXPECT_EQ(seekNodeByName(nullptr, "乙"), nullptr);
}

TEST_F(ScreenTest, AStarRowIsCentredAndACompactOneCounts) {
    const auto starsAt = [](int stars) {
        const NodePtr row = getHeloLevelSatrString(stars, false);
        std::vector<float> x;
        for (const NodePtr& star : row->getChildren()) x.push_back(star->getPositionX());
        return x;
    };
    EXPECT_THAT(starsAt(0), testing::IsEmpty());
    EXPECT_THAT(starsAt(1), ElementsAre(0));
    // Stars are 23 apart. The row starts at half its width, cut to a whole number: for two stars
    // -23 / 2 gives -11, and the second stands at 12.
    EXPECT_THAT(starsAt(2), ElementsAre(-11, 12));
    EXPECT_THAT(starsAt(3), ElementsAre(-23, 0, 23));

    const NodePtr compact = getHeloLevelSatrString(7, true);
    ASSERT_EQ(compact->getChildren().size(), 2u);
    EXPECT_EQ(compact->getChildren()[0]->getPositionX(), -10);
    EXPECT_EQ(screen::captionOf(*compact->getChildren()[1]), "x7");
}

// One name is not in the layout, and the other belongs to a widget that holds no text. Both calls
// do nothing but record the layout and the name.
TEST_F(ScreenTest, AMissingWidgetIsAFaultButNoCrash) {
    const NodePtr layout = loadLayout("MessageBoard.csb");
    onClick(layout.get(), "Button_404", {});
    setText(layout.get(), "ListView_1", "不是文字");
    EXPECT_THAT(takeResourceFaults(), ElementsAre(testing::MatchesRegex("MessageBoard.csb.*Button_404"),
                                                  testing::MatchesRegex("MessageBoard.csb.*ListView_1")));
}

TEST_F(ScreenTest, AnEffectSoundsOncePerWindowAndNotWhenSwitchedOff) {
    const auto played = [this] { return std::count(sounds().begin(), sounds().end(), "sound/hurt.wav"); };
    EffectsOn.set(false);
    playSound("sound/hurt.wav");
    EXPECT_EQ(played(), 0);

    EffectsOn.set(true);
    for (int hit = 0; hit < 10; ++hit) playSound("sound/hurt.wav");
    EXPECT_THAT(played(), testing::AnyOf(1, 2)) << "a window may end in the middle of the burst";
    // Sleeps in real time instead of stepping the game, and goes on until the window has passed
    // and the effect sounds again.
    for (const auto before = played(); played() == before;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        playSound("sound/hurt.wav");
    }
}

// Asking for the track that is already loaded resumes it without a new start, so the list of
// started sounds does not grow.
TEST_F(ScreenTest, TheSameTrackGoesOnAndTheSwitchSurvivesARestart) {
    const std::size_t started = sounds().size();
    pauseMusic(true);
    openMusic();
    playMusic("sound/zhucheng.mp3");
    EXPECT_EQ(sounds().size(), started);
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_EQ(audio().getMusicVolume(), 0.4f);

    MusicOn.set(false);
    enterGame();
    EXPECT_EQ(audio().getMusicVolume(), 0);
    EXPECT_EQ(audio().getMusic(), "");
}

TEST_F(ScreenTest, ACachedAnimationPlaysOnceUntilTheCacheIsCleared) {
    createAnimate("数字", "ZhanDou/leitainum.png", 10, 1, 2, 5, 1);
    setDongHuaToNode(*runningScene(), "数字", note("played"), {});
    // The animation already running keeps playing to its end after a second. One that is not in
    // the cache calls back without playing, so whatever waits for it is not left hanging.
    clearSceneAnimate();
    setDongHuaToNode(*runningScene(), "数字", note("missing"), {});
    wait(0.9f);
    EXPECT_THAT(events, ElementsAre("missing"));
    wait(0.1f);
    EXPECT_THAT(events, ElementsAre("missing", "played"));
}

TEST_F(ScreenTest, OnlyAScreenWithAnimationsOfItsOwnCachesThem) {
    const std::filesystem::path sheet = dataDir() / "download/donghua/lizi";
    // Any readable image will do as the sheet, so one of the game's own is copied.
    engine::files::write(sheet / "Plist.png", engine::files::read("showdesc.png").value());
    engine::files::write(sheet / "Plist.plist", "<sheet/>");
    setSceneTable({{"战将馆", SceneEntry::Mode::Replace, create<CScene>}});
    EXPECT_EQ(engine::AnimationCache::find("烟花2"), nullptr);
    open("战将馆");
    ASSERT_NE(engine::AnimationCache::find("烟花2"), nullptr);
    EXPECT_EQ(engine::AnimationCache::find("烟花2")->frames.size(), 18u);
    clearSceneAnimate();
    EXPECT_EQ(engine::AnimationCache::find("烟花2"), nullptr);
}

}  // namespace
