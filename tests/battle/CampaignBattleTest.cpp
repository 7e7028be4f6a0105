/*
 * Plays campaign stages in the running game by tapping and waiting as a player would, then checks
 * what was shown and stored. SetUp fills the global keys with a stage, its price and its rewards,
 * and puts plain buttons in place of the talk overlay. A test usually calls fight(), which stores
 * the waves and the own line-up before it opens the battle scene. It then taps the dialogue lines
 * in the order they appear, and calls waitForResult() before it looks at stars, items or the
 * result's buttons.
 */
#include "battle/BattleSpeed.h"
#include "battle/FBBattleScene.h"
#include "battle/RoleHeadInfo.h"
#include "engine/base/Format.h"
#include "framework/Counters.h"
#include "items/Inventory.h"
#include "tests/battle/LineUps.h"
#include "tests/support/GameTest.h"

namespace {

// One wave as a JSON object with a single enemy in slot 0; fight() takes several of them joined by
// commas. Talk is "speaker:text" with "/" between lines, and a "-" ends the shown name, so
// "张飞-怒:燕人张翼德" appears as "张飞|燕人张翼德". The strings go in unescaped, so a quotation mark in them
// would break the JSON.
std::string wave(const char* enemy, const char* startTalk = "", const char* winTalk = "", const char* loseTalk = "") {
    return format(R"({"Role0": "%s", "Role1": "", "Role2": "", "Role3": "", "Role4": "", "StartTalk": "%s",
                      "MyWinTalk": "%s", "MyLoseTalk": "%s"})",
                  enemy, startTalk, winTalk, loseTalk);
}

// The numbers start with hit points, attack and defence. An attack of 2000 against Rabble's
// defence of 10 does far more than its 100 hit points, so one hit fells it.
constexpr char Champion[] = "关羽:9000,2000,500,300:青龙斩";
constexpr char Rabble[] = "黄巾军:100,10,10,10";

/// Stage 4, the last of chapter 2, is chosen. A line of dialogue is a button with "speaker|text" as its title.
class CampaignBattleTest : public GameTest {
protected:
    void SetUp() override {
        enterGame();
        stage::ChapterIndex.set(2);
        stage::Index.set(4);
        stage::StageCount.set(5);
        // A first victory on stage 4 moves this to 5 and ChaptersCleared from 2 to 3; a defeat has
        // to leave it at 4.
        stage::clearedKey(2).set(4);
        setCountByKey(stage::ChaptersCleared, 2);
        stage::Experience.set(4);
        // Far above where stamina regenerates.
        stage::Stamina.set(300);
        // Enough for one replay at 300 but not for two, as 500 - 300 leaves 200. The first battle
        // is opened directly by fight() and takes none.
        setDaojuByName(item::Stamina, 500);
        stage::Rewards.set("星月石*3");
        stage::Name.set("虎牢关");
        stage::BackImage.set("FuBen/1.jpg");
        talkOverlayFactory() = [](const TalkLine& line, std::function<void()> onTap) {
            const auto box = create<Button>("mengb.png");
            box->setPosition(DesignSize.center());
            box->setTitleText(line.speaker + "|" + line.text);
            box->setClickListener(std::move(onTap));
            return box;
        };
    }
    // The factory is global and outlives the fixture; left in place, it would hand these buttons
    // to later tests too.
    ~CampaignBattleTest() override { talkOverlayFactory() = {}; }

    // The enemy keys are overwritten with empty strings, so the enemies can come only from the
    // waves. All keys are set before the scene opens.
    void fight(const LineUp& own, const std::string& waves) {
        useTable("waves", waves);
        stage::WaveTable.set("waves");
        storeLineUps(own, {});
        open(scene::StageBattle);
    }
    // Button_13 comes with victory and defeat alike.
    void waitForResult() {
        waitUntil([this] { return isShown("Button_13"); }, 200, "the result");
        wait(1.2f);
    }
    void read(std::string_view line) {
        waitForText(line, 30);
        tapText(line);
    }
    // Looks the scene up on each call and dereferences it unchecked, so a battle scene has to be
    // open.
    static FBBattleScene& battle() { return *screen::findOfType<FBBattleScene>(); }
};

TEST_F(CampaignBattleTest, AFirstVictoryTalksThroughItsWavesAndPaysOnce) {
    fight({Champion}, wave(Rabble, "我:来者何人/张飞-怒:燕人张翼德", "旁白") + "," + wave(Rabble, "张角:苍天已死"));
    wait(5);
    EXPECT_EQ(battle().getTurnCount(), -1) << "the fight waits for the talk";
    for (const char* line : {"我|来者何人", "张飞|燕人张翼德", "|旁白", "张角|苍天已死"}) read(line);
    waitForResult();

    EXPECT_EQ(stage::starsKey(2, 4).get(), 3);
    EXPECT_EQ(stage::clearedKey(2).get(), 5);
    EXPECT_EQ(getCountByKey(stage::ChaptersCleared), 3);
    EXPECT_EQ(getCountByKey("副本战斗"), 2);
    EXPECT_EQ(getDaojuCountByNmme(item::Experience), 4);
    EXPECT_EQ(textOf("Text_1_0_cc"), "+4");
    EXPECT_GE(getDaojuCountByNmme(item::StarStone), 3);

    // The replay costs stamina and, the stage being cleared, goes without a word. There is none left for a third.
    tap("Button_3");
    EXPECT_EQ(getDaojuCountByNmme(item::Stamina), 200);
    waitForResult();
    EXPECT_EQ(getCountByKey(stage::ChaptersCleared), 3);
    EXPECT_FALSE(find<Button>("Panel_1/Button_3")->isEnabled());
    tap("Button_3_0");
    EXPECT_EQ(NowScene.get(), scene::Stages);
}

TEST_F(CampaignBattleTest, AUnitLostInAnEarlierWaveCostsAStarAndWoundsCarryOver) {
    // The enemy is the faster, and its skill hits everybody.
    fight({Champion, "刘备:1,10,0,0"}, wave("吕布:100,500,0,10:天下无双:1") + "," + wave(Rabble));
    waitForResult();
    EXPECT_TRUE(battle().getRole(Side::Own, 1)->getIsDie());
    // Shows that the wound dates from the first wave: a plain hit of attack 500 on defence 500
    // does 105, while Rabble's attack of 10 does only a point or two.
    EXPECT_LT(battle().getRole(Side::Own, 0)->getAddHP(), -100);
    EXPECT_EQ(stage::starsKey(2, 4).get(), 2);
    EXPECT_FALSE(isShown("Star3"));

    // Raised by hand because the replay earns 2 stars again; only a higher stored value can show
    // that a worse result does not overwrite it.
    stage::starsKey(2, 4).set(3);
    tap("Button_3");
    waitForResult();
    EXPECT_EQ(stage::starsKey(2, 4).get(), 3) << "the best result stands";
}

TEST_F(CampaignBattleTest, ASkillTappedBetweenWavesIsRefusedAndStaysOnOffer) {
    // The first enemy has 4000 hit points instead of Rabble's 100, which gives the skill time to
    // come on offer before the wave ends. The assertion below depends on that.
    fight({Champion, "张角:9000,1,500,900"}, wave("黄巾军:4000,10,10,10") + "," + wave(Rabble, "张角:再来"));
    waitUntil([] { return battle().getIsOver(); }, 60);
    BBRole* caster = battle().getRole(Side::Own, 0);
    ASSERT_TRUE(caster->getInfoHead()->getCouldPlaySkill());
    const int souls = battle().getArmy(Side::Own).souls.hunCount;

    // The souls were counted before this tap, so the checks below cover both the tap and the
    // direct call.
    tap(caster->getInfoHead()->getSkillButton());
    waitForText("张角|再来");
    EXPECT_FALSE(battle().doRoleHelloSkill(caster));
    EXPECT_EQ(battle().getArmy(Side::Own).souls.hunCount, souls);
    EXPECT_EQ(caster->getNowCD(true), 0);
    EXPECT_TRUE(caster->getInfoHead()->getSkillButton()->isVisible());
}

TEST_F(CampaignBattleTest, AStoryLineClosesTheSoundSwitchesThatItWouldLeaveOutOfReach) {
    fight({Champion}, wave(Rabble) + "," + wave(Rabble, "张角:再来"));
    waitUntil([] { return battle().getIsOver(); }, 60);
    // The first wave has no closing talk, which leaves a gap before the next wave's line in which
    // the switches can be opened.
    tap("extNode/Button_1");
    EXPECT_TRUE(isShown("Button_8_0"));
    waitForText("张角|再来");
    EXPECT_FALSE(isShown("Button_8_0"));
    tapText("张角|再来");
    waitForResult();
}

TEST_F(CampaignBattleTest, EveryWaveCanBePausedAndGivenUp) {
    fight({Champion}, wave(Rabble) + "," + wave(Rabble, "张角:再来") + "," + wave(Rabble));
    for (const char* control : {"extNode/Button_1_1", "extNode/Button_1_2"}) {
        waitUntil([control, this] { return isShown(control); }, 5, control);
    }
    waitUntil([] { return battle().getIsOver(); }, 60);
    EXPECT_FALSE(isShown("extNode/Button_1_2"));

    // The next wave brings them back.
    read("张角|再来");
    tap("extNode/Button_1_1");
    // Read after the pause, so that a turn ending just before the tap does not count.
    const int turn = battle().getTurnCount();
    wait(3);
    EXPECT_EQ(battle().getTurnCount(), turn);
    tap("extNode/Button_3");
    tap("extNode/Button_1_2");
    tapText("退出");
    waitForResult();
    EXPECT_EQ(stage::starsKey(2, 4).get(), 0) << "giving up the second wave loses the stage";
}

TEST_F(CampaignBattleTest, TheSpeedStepHoldsAfterEachTalkAndBannerButNotAtTheDecision) {
    // Step 3 shows as a time scale of 2. The scale drops to 1 while a line waits to be tapped and
    // again once the wave is decided, and the step itself has to survive both.
    AddSpeed.set(3);
    fight({Champion}, wave(Rabble, "我:冲"));
    waitForText("我|冲");
    EXPECT_EQ(Director::get().getTimeScale(), 1);
    tapText("我|冲");
    EXPECT_EQ(Director::get().getTimeScale(), 2);
    waitUntil([] { return battle().getIsOver(); }, 60);
    EXPECT_EQ(Director::get().getTimeScale(), 1);
    waitForResult();
    EXPECT_EQ(Director::get().getTimeScale(), 2);
}

TEST_F(CampaignBattleTest, ADefeatStoresNothingAndLeadsBackToTheStage) {
    fight({Rabble}, wave(Champion, "", "", "黄盖:胜败乃兵家常事"));
    read("黄盖|胜败乃兵家常事");
    waitForResult();
    screenshot("battle/defeat");
    EXPECT_EQ(stage::starsKey(2, 4).get(), 0);
    EXPECT_EQ(stage::clearedKey(2).get(), 4);
    EXPECT_EQ(getDaojuCountByNmme(item::Experience), 0);
    tap("Button_13");
    EXPECT_EQ(NowScene.get(), scene::StageDetail);
}

/// With no table of waves the enemy keys are fought as they stand. This also leaves frames to look at: the first
/// cut-in, the first unit to fall, and one frame in a thousand.
TEST_F(CampaignBattleTest, FiveAgainstFiveIsWonByTappingEverySkill) {
    storeFiveAgainstFive();
    open(scene::StageBattle);
    screenshot("battle/start");
    // Calls getRole() for each slot on both sides without a null check, which relies on
    // storeFiveAgainstFive() having filled every slot.
    const auto anyoneFell = [] {
        for (int slot = 0; slot < LineUpSize; ++slot) {
            if (battle().getRole(Side::Own, slot)->getIsDie() || battle().getRole(Side::Enemy, slot)->getIsDie()) {
                return true;
            }
        }
        return false;
    };
    bool cutInShown = false;
    bool fallShown = false;
    // The limit ends a fight that never gets decided. The additional steps taken for the cut-in
    // and the fall are not counted in frame.
    for (int frame = 0; !battle().getIsOver() && frame < 20'000; frame += 10) {
        step(10);
        if (std::getenv("TENZARI_FILM") || frame % 1000 == 40) screenshot(format("battle/fight%05d", frame));
        if (!cutInShown && find("Panel_1")->getChildrenCount() > 0) {
            cutInShown = true;
            step(30);
            screenshot("battle/cutin");
        }
        if (!fallShown && anyoneFell()) {
            fallShown = true;
            step(15);
            screenshot("battle/fall");
        }
        // The starting slot moves on by one with each pass, so at frame 30 slot 3 is tried first.
        // Souls belong to the whole army, and a fixed order would give slot 0 the first call on
        // them each time.
        for (int slot = 0; slot < LineUpSize; ++slot) {
            Button* skill =
                battle().getRole(Side::Own, (slot + frame / 10) % LineUpSize)->getInfoHead()->getSkillButton();
            if (skill->isShown()) tapAt(skill->getWorldBounds().center());
        }
    }
    waitForResult();
    screenshot("battle/victory");
    EXPECT_GT(stage::starsKey(2, 4).get(), 0);
}

}  // namespace
