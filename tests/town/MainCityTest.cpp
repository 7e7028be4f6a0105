/*
 * Tests the city screen, from which the other screens are reached, and what happens when a player
 * enters it. Much of that happens on arrival: the power is counted and reported, arena tokens are
 * set and an old save is compensated. Most tests therefore change the stored state first, open the
 * city and then read the result. Red dots, countdowns and the festival button change while the
 * screen is open, so tests of these also let game time pass.
 */
#include "data/DailyReset.h"
#include "data/LineUp.h"
#include "data/RoleTool.h"
#include "data/UserData.h"
#include "framework/Calendar.h"
#include "framework/Counters.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "town/SevenDays.h"

namespace {

constexpr int Hour = 3600;
constexpr char FeastButton[] = "ListView_1_0/Button_1_0_4";
constexpr char SevenDaysButton[] = "ListView_1_0/Button_1_0_0";
constexpr char ArenaButton[] = "Button_1_0_4_0";

class MainCity : public GameTest {
protected:
    /// The first visit learns the server's time, and the second is built knowing it.
    void comeBackAt(std::int64_t time) {
        setClock(time);
        open(scene::MainCity);
        open(scene::MainCity);
    }
    // The dots arrive over about ten seconds and not with the screen, so a dot that is missing
    // earlier proves nothing.
    void waitForAllRedDots() { wait(10.5f); }
    bool hasRedDot(const std::string& button) const { return isShown(button + "/hongdian"); }
    static void reachLevel(int level) {
        setDaojuByName(item::Level, level);
        setCountByKey(item::ExperienceNeeded, 0);
    }
};

TEST_F(MainCity, EveryButtonLeadsToItsSceneFromWhereTheTutorialPoints) {
    waitForAllRedDots();
    screenshot("town/city");
    // The arena button is disabled below level 10, so its tap would lead nowhere.
    reachLevel(10);
    DailyGiftDue.set(false);
    const std::pair<const char*, Vec2> buttons[] = {
        {scene::Tavern, {50, 310}},       {scene::Shop, {50, 435}},     {scene::Chapters, {998, 430}},
        {scene::Exploration, {998, 340}}, {scene::Arena, {998, 150}},   {scene::Blacksmith, {570, 50}},
        {scene::HeroList, {675, 50}},     {scene::Backpack, {790, 50}}, {scene::LineUp, {890, 60}},
        {scene::Tasks, {770, 550}},       {scene::Tower, {998, 245}},   {scene::Rankings, {462, 50}},
        {scene::SevenDays, {542, 550}},   {scene::SignIn, {884, 550}},  {scene::Events, {998, 550}},
    };
    for (const auto& [name, point] : buttons) {
        open(scene::MainCity);
        // Taps a point of the screen and not a named node. A button that was moved would still be
        // found by name, while the tutorial went on pointing at its old place.
        tapAt(point);
        settle();
        EXPECT_EQ(NowScene.get(), name);
    }
    EXPECT_EQ(NowAttType.get(), teammode::PresetsOnly);

    open(scene::MainCity);
    // The first press folds the buttons away and the second brings them back. They are tested for
    // reach and not for existence, as the nodes stay.
    tap("Button_33");
    EXPECT_FALSE(screen::isReachable(*find(ArenaButton)));
    tap("Button_33");
    EXPECT_TRUE(screen::isReachable(*find(ArenaButton)));
    for (const char* withoutAScreen : {"宠物", "成就"}) EXPECT_FALSE(shows(withoutAScreen));
    // Looks for the node itself, because it should exist and be hidden.
    const Node* worldBoss = seekNodeByName(find("ListView_1"), "Button_1_1_0_0");
    ASSERT_NE(worldBoss, nullptr);
    EXPECT_FALSE(worldBoss->isVisible()) << "the world boss is reached through an event";
}

TEST_F(MainCity, ReportsThePowerOfTheTenStrongestHeroes) {
    // Eleven heroes, one more than are counted. The sum below takes only the ten of the higher
    // grade, so a total that included the weak one would be too large.
    addDaojuByName("0J黄盖", 1);
    for (int i = 0; i < 10; ++i) addDaojuByName("4J关羽", 1);
    int power = 0;
    for (const Role2* hero : RoleTool::getInstance()->getHeloByType("关羽")) power += hero->getScore();
    open(scene::MainCity);
    EXPECT_EQ(textOf("Button_67_0/Text_1_0_1"), std::to_string(power));
    // The server must be told the same power as the one shown. The other numbers are those of a
    // new player.
    EXPECT_EQ(server().requests("saveUserInfoAction").back().values,
              format("userId=%d&userLevel=1&userExp=0&userBattleNum=%d&goldNum=30000&zuanNum=200&clientPrice=0",
                     getUserID(), power));

    LevelExp.set(0);
    wait(1);  // The ring must not divide by it.
}

TEST_F(MainCity, ThePowerShownCountsALevelReachedOnTheWayIn) {
    addDaojuByName("0J黄盖", 1);
    open(scene::MainCity);
    const std::string before = textOf("Button_67_0/Text_1_0_1");
    // Just enough experience for level 2. It is granted outside the city, so the level is reached
    // during the next arrival.
    addCountByKey(item::Experience, LevelExp.get());
    open(scene::MainCity);
    ASSERT_EQ(getUserLevel(), 2);
    const int power = RoleTool::getInstance()->getHeloByType("黄盖").front()->getScore();
    // Shows that the level does change the power; otherwise the next check would also pass with a
    // number worked out too early.
    EXPECT_NE(textOf("Button_67_0/Text_1_0_1"), before);
    EXPECT_EQ(textOf("Button_67_0/Text_1_0_1"), std::to_string(power));
}

TEST_F(MainCity, TheArenaOpensAtLevelTenWithItsTokensSetOnceADay) {
    setDaojuByName(item::ChallengeToken, 3);
    reachLevel(9);
    open(scene::MainCity);
    EXPECT_FALSE(find<Button>(ArenaButton)->isEnabled());
    // Below level 10 the tokens are left as they were.
    EXPECT_EQ(getDaojuCountByNmme(item::ChallengeToken), 3);

    reachLevel(10);
    addCountByKey(item::Experience, 200);
    open(scene::MainCity);
    screenshot("town/city-tokens");
    EXPECT_TRUE(find<Button>(ArenaButton)->isEnabled());
    EXPECT_EQ(getDaojuCountByNmme(item::ChallengeToken), getLeitaiMaxCount());

    // Stands for tokens spent during the day. A second arrival on the same day must not fill them
    // up again.
    setDaojuByName(item::ChallengeToken, 3);
    open(scene::MainCity);
    EXPECT_EQ(getDaojuCountByNmme(item::ChallengeToken), 3);
}

TEST_F(MainCity, RedDotsArriveOneByOneAndTheSevenDaysGoWhenNothingIsLeft) {
    const std::string signIn = "ListView_1_0/Button_1_0_1";
    EXPECT_FALSE(hasRedDot(signIn));
    waitForAllRedDots();
    EXPECT_TRUE(hasRedDot(signIn));
    EXPECT_TRUE(hasRedDot(SevenDaysButton));
    EXPECT_FALSE(hasRedDot("Button_1_0_1_0")) << "no task is done yet";

    struct Case {
        int today, claimed;
        bool dot, button;
    };
    FirstDay.set(20270330);
    // With a start on 30 March, 1 April is the third day, so two claims leave one open and three
    // leave none. On 5 April, the seventh day, the button stays although everything is claimed,
    // and on 6 April it goes. On 20 April one gift is still missing, which keeps both button and
    // dot.
    for (const Case& day :
         {Case{20270401, 2, true, true}, Case{20270401, 3, false, true}, Case{20270405, 7, false, true},
          Case{20270420, 6, true, true}, Case{20270406, 7, false, false}}) {
        for (int i = 0; i < GiftDayCount; ++i) sevenDayClaimedKey(i).set(i < day.claimed);
        // The clock is set from the fixed start and not moved on from the case before, so the
        // cases may go back in time. The braces make the product 64 bits wide.
        comeBackAt(StartTime + std::int64_t{daysBetween(20270309, day.today)} * 24 * Hour);
        wait(0.5f);
        ASSERT_EQ(CurrentDate.get(), day.today);
        EXPECT_EQ(hasRedDot(SevenDaysButton), day.dot) << day.today;
        EXPECT_EQ(isShown(SevenDaysButton), day.button) << day.today;
    }
}

TEST_F(MainCity, AMealCountsDownIsEatenOnceAndReturnsTheNextDay) {
    // The end hour is included: 19 means that the meal stays until 19:59, as the text below shows.
    useTable("TiliCan_Set", R"({"StratTime":18,"EndTime":19,"_CouldGet":"魂珠*7"})");
    open(scene::MainCity);
    tap("Button_192");
    EXPECT_TRUE(shows("18:00 - 19:59"));
    screenshot("town/meal-times");
    tap("FileNode_1/Button_3");

    // The game starts at noon, so this is 18:30. The countdown runs to 19:00, and about ten
    // seconds later it reads 29:50.
    const std::int64_t evening = StartTime + 6 * Hour + Hour / 2;
    comeBackAt(evening);
    waitForText("29:50", 11);
    tap("Button_192");
    tapText("确定");
    tap("Button_192");
    EXPECT_EQ(textOf("FileNode_1/Text_2"), "已食用");
    // The meal is worth 7 beads, so this also shows that opening it again gave nothing more.
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 7);

    // Five seconds before 20:00 on the next day. The meal is back, and six seconds later it has to
    // vanish while the screen is still open.
    comeBackAt(StartTime + 32 * Hour - 5);
    EXPECT_TRUE(isShown("FileNode_1/Image_1"));
    EXPECT_EQ(textOf("FileNode_1/Text_2"), "") << "the last hour has no countdown";
    wait(6);
    EXPECT_FALSE(isShown("FileNode_1/Image_1"));
}

TEST_F(MainCity, AFestivalsGiftGoesByTheDateAtThePress) {
    useTable("WJ_FeastDay", R"({"feastDay":20270310,"DayName":"3月10日","frastDayName":"花朝","frastGives":"魂珠*7"},
                               {"feastDay":20270601,"DayName":"6月1日","frastDayName":"夏至","frastGives":"魂珠*100"})");
    comeBackAt(StartTime + 24 * Hour);
    waitForAllRedDots();
    EXPECT_TRUE(hasRedDot(FeastButton));
    tap(FeastButton);
    EXPECT_TRUE(shows("领取花朝礼物【魂珠x7】"));
    // The second press falls on the same day, so it may only say that the gift is gone.
    tap(FeastButton);
    EXPECT_TRUE(shows("您已领取过花朝礼物"));

    passDays(1);
    wait(16);
    tap(FeastButton);
    EXPECT_TRUE(shows("【6月1日-夏至】"));

    // Both dates are now 0 and therefore equal. That must not pass for a festival, so the beads
    // stay at 7.
    FeastDay.set(0);
    CurrentDate.set(0);
    tap(FeastButton);
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 7);
}

TEST_F(MainCity, ASaveOfAnOlderVersionGetsWhatItMissedOnce) {
    const StoredKey<int> savedVersion{"oldVersionCode"};
    // The city is opened twice for this version, and the single pack shows that only one arrival
    // gave something.
    savedVersion.set(202);
    open(scene::MainCity);
    open(scene::MainCity);
    EXPECT_EQ(getDaojuCountByNmme(item::ChallengeToken), getLeitaiMaxCount());
    EXPECT_EQ(getDaojuCountByNmme(item::LevelPack), 1);

    // From this older version a window with a button appears, which adds a second pack and 200
    // ingots to the 200 of a new player.
    savedVersion.set(200);
    open(scene::MainCity);
    screenshot("town/compensation");
    tap("Button_2231");
    EXPECT_EQ(getDaojuCountByNmme(item::LevelPack), 2);
    EXPECT_EQ(getDaojuCountByNmme(item::Ingots), 400);
}

}  // namespace
