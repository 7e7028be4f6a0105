/*
 * Covers timed events at two levels. EventRules calls HuoDong_Set directly with made-up schedules
 * and checks the window, the progress and the row of the day. Events opens the real pages, moves
 * the date and claims rewards by tapping. What a visit finds depends on what earlier visits
 * stored, so the order of dates within a test matters. The page tests mostly replace the event
 * tables, so that windows and rewards are small enough to count by hand.
 */
#include "data/DailyReset.h"
#include "data/Role2.h"
#include "framework/Calendar.h"
#include "framework/Counters.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "tests/support/RuleTest.h"
#include "town/HuoDongCenter.h"
#include "town/HuoDong_Set.h"
#include "town/VipScene.h"

using testing::SizeIs;

namespace {

constexpr char Claim[] = "Button_14_0_0";
constexpr char Go[] = "Button_14_1";

// The three numbers go into saveKey, so events with different schedules do not share stored state
// within a test. Changing a field of the result later leaves saveKey as it was, and with it the
// state.
HuoDong_Set eventOf(int startTime, int keepTime, int stopTime) {
    HuoDong_Set event;
    event.saveKey = format("E%d_%d_%d", startTime, keepTime, stopTime);
    event.key = "wins";
    event.startTime = startTime;
    event.keepTime = keepTime;
    event.stopTime = stopTime;
    return event;
}

using EventRules = RuleTest;

// A window lasts keepTime days beyond its first, so 6 gives seven days, and stopTime runs from one
// first day to the next: 1 January, 31 January, 1 March. The rows must stay in this order, because
// isNewPeriod compares with the visit before: 29 February already shows the March window, so 1
// March is not new.
TEST_F(EventRules, TheWindowIsTheFirstThatHasNotPassed) {
    const struct {
        int today, firstDay, lastDay;
        bool isUnderWay, isNewPeriod;
    } showings[] = {
        {20271231, 20280101, 20280107, false, true},  {20280107, 20280101, 20280107, true, false},
        {20280206, 20280131, 20280206, true, true},   {20280207, 20280301, 20280307, false, true},
        {20280229, 20280301, 20280307, false, false}, {20280301, 20280301, 20280307, true, false},
        {20290101, 20281226, 20290101, true, true},
    };
    const HuoDong_Set event = eventOf(20280101, 6, 30);
    for (const auto& expected : showings) {
        SCOPED_TRACE(expected.today);
        const EventStanding standing = event.visit(expected.today);
        EXPECT_EQ(standing.window.firstDay, expected.firstDay);
        EXPECT_EQ(standing.window.lastDay, expected.lastDay);
        EXPECT_EQ(standing.window.isUnderWay(expected.today), expected.isUnderWay);
        EXPECT_EQ(standing.isNewPeriod, expected.isNewPeriod);
    }

    // A start of 0 lets the window begin on the day of the first visit. Two days after 28 February
    // 2028 is 1 March.
    HuoDong_Set fromFirstSight = eventOf(0, 2, 10);
    EXPECT_EQ(fromFirstSight.visit(20280228).window.text(), "2028.02.28 00:00 - 2028.03.01 24:00");
    // The window already begun still holds on 1 March although keepTime has changed. Once it has
    // passed, the next starts on the day of the visit, 2 March, and not ten days after the first.
    fromFirstSight.keepTime = 0;
    EXPECT_EQ(fromFirstSight.visit(20280301).window.firstDay, 20280228);
    EXPECT_EQ(fromFirstSight.visit(20280302).window.firstDay, 20280302);
}

TEST_F(EventRules, ProgressCountsFromTheFirstShowingOfATag) {
    HuoDong_Set event = eventOf(0, 0, 0);
    // The 40 wins from before the first visit become the starting point, so 45 gives a progress of
    // 5. That point survives a restart and a gap of years, as the event has no end.
    setCountByKey("wins", 40);
    EXPECT_EQ(event.visit(20270309).window.text(), "永久");
    setCountByKey("wins", 45);
    restart();
    EXPECT_EQ(event.visit(20300101).progress, 5);
    // A new tag takes a new starting point, the present 45, so progress falls back to 0.
    ++event.tag;
    EXPECT_EQ(event.visit(20300101).progress, 0);
}

// Days since the start, modulo 7: 8 January is seven days on and gives row 0, 10 January is nine
// and gives row 2. Before the start there is no row.
TEST_F(EventRules, TheDailyActivityTurnsThroughSevenRows) {
    const HuoDong_Set event = eventOf(20280101, 0, 1);
    EXPECT_EQ(event.rowOfTheDay(20280108), 0);
    EXPECT_EQ(event.rowOfTheDay(20280110), 2);
    EXPECT_EQ(event.rowOfTheDay(20271231), std::nullopt);
}

class Events : public GameTest {
protected:
    // Goes through the city so that the events screen is built anew with the present date and
    // counts. A test that changes either has to call this again before it looks.
    void openPage(std::string_view name) {
        open(scene::MainCity);
        open(scene::Events);
        tapText(name);
    }

    // Checks that the button is shown before looking it up, since a page may offer no claim at
    // all.
    bool canClaim() { return isShown(Claim) && find<Button>(Claim)->isEnabled(); }

    void claim() {
        tap(Claim);
        tapText("确定");
    }
};

TEST_F(Events, EveryShippedPageOpensAndOneLeadsToTheScreensWithoutAButton) {
    open(scene::Events);
    EXPECT_EQ(textOf("Text_22"), eventpage::Notice);
    screenshot("town/events-notice");
    for (const HuoDong_Set& event : allEvents()) {
        // The notice is the page that is open on arrival, as checked above.
        if (event.name == eventpage::Notice) continue;
        tapText(event.name);
        EXPECT_EQ(textOf("Text_22"), event.name);
        screenshot("town/events-" + event.saveKey);
    }

    tap("Button_29");
    EXPECT_EQ(screen::findOfType<HuoDongCenter>(), nullptr);
    doGetRole("黄盖", 2);
    const std::pair<const char*, const char*> ways[] = {{"讨伐世界Boss", scene::WorldBoss},
                                                        {"检阅武将", scene::HeroAttributes},
                                                        {"武将分解与重生", scene::HeroDecomposition}};
    // Each way leaves the events screen, so the page has to be opened again for the next row.
    for (const auto& [row, screenName] : ways) {
        openPage("军师指路");
        tapBeside(row, Go);
        EXPECT_EQ(NowScene.get(), screenName);
    }
}

TEST_F(Events, ARewardIsClaimedOnceInEachWindowAndNotBeforeIt) {
    // The game starts on 9 March 2027, one day before this window. It covers the 10th and 11th,
    // and the next one begins on the 13th.
    useTable("HuoDong_Set", R"({"SaveKey": "E", "Name": "比武", "StartTime": 20270310, "KeepTime": 1, "StopTime": 3,
        "HDType": "限时", "DataSrc": "Rows", "CSB": "Huodong/Victories.csb", "Tag": 1, "Key": "wins"})");
    useTable("Rows", R"({"ID": 1, "Name": "三胜", "Desc": "", "SrcName": "", "SrcTag": 3, "Score": 0, "GoTo": "背包",
        "Gives": "魂珠*7"})");
    // This first visit, with no wins yet, sets the starting point. The three wins that follow
    // therefore count once the window opens, but cannot be claimed before it.
    openPage("比武");
    addCountByKey("wins", 3);
    openPage("比武");
    EXPECT_EQ(textOf("Text_26_0_1"), "未开始");
    EXPECT_FALSE(canClaim());

    passDays(1);
    openPage("比武");
    claim();
    EXPECT_FALSE(canClaim());
    // The 11th belongs to the same window, so the reward stays claimed.
    passDays(1);
    openPage("比武");
    EXPECT_FALSE(canClaim());

    // On the 13th a new window has begun and progress is back at 0, so three more wins are needed
    // for the second 7 beads.
    passDays(2);
    openPage("比武");
    EXPECT_EQ(textOf("Text_26_0_0"), "0");
    addCountByKey("wins", 3);
    tap(Go);
    openPage("比武");
    claim();
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 14);
}

TEST_F(Events, EachWindowOpensOnceOverALeapDay) {
    // Windows of two days with a period of two follow each other without a gap, and one of them
    // spans 29 February and 1 March. The row below asks for 0, so arriving is enough and only the
    // window and the earlier claim decide.
    useTable("HuoDong_Set", R"({"SaveKey": "E", "Name": "比武", "StartTime": 20280227, "KeepTime": 1, "StopTime": 2,
        "HDType": "限时", "DataSrc": "Rows", "CSB": "Huodong/Victories.csb", "Tag": 1, "Key": "wins"})");
    useTable("Rows", R"({"ID": 1, "Name": "到场", "Desc": "", "SrcName": "", "SrcTag": 0, "Score": 0, "GoTo": "",
        "Gives": "魂珠*1"})");
    const struct {
        int today;
        const char* window;
        bool isOpen;
    } days[] = {
        {20280226, "2028.02.27 00:00 - 2028.02.28 24:00", false},
        {20280227, "2028.02.27 00:00 - 2028.02.28 24:00", true},
        {20280228, "2028.02.27 00:00 - 2028.02.28 24:00", false},
        {20280229, "2028.02.29 00:00 - 2028.03.01 24:00", true},
        {20280301, "2028.02.29 00:00 - 2028.03.01 24:00", false},
        {20280302, "2028.03.02 00:00 - 2028.03.03 24:00", true},
    };
    for (const auto& day : days) {
        SCOPED_TRACE(day.today);
        passDays(daysBetween(CurrentDate.get(), day.today));
        openPage("比武");
        EXPECT_EQ(textOf("Text_26_0"), day.window);
        EXPECT_EQ(textOf("Text_26_0_1"), day.today == 20280226 ? "未开始" : "进行中");
        // An ASSERT, because claim() would otherwise tap a button that cannot be pressed.
        ASSERT_EQ(canClaim(), day.isOpen);
        if (day.isOpen) claim();
    }
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 3);
}

TEST_F(Events, OnlyTodaysRowOfTheDailyActivityIsOfferedWhateverElseIsDone) {
    // A Tuesday. Friday's and Sunday's rows would lead the list of tasks.
    SignInsToday.set(1);
    MoneyTreeRunsToday.set(2);
    openPage(eventpage::DailyActivity);
    EXPECT_THAT(screen::findAll("Panel_3/Text_1"), SizeIs(1));
    EXPECT_TRUE(shows("周二·"));
    claim();
    openPage(eventpage::DailyActivity);
    EXPECT_FALSE(canClaim());

    // Wednesday's row depends on the arena, which is closed to a new player, so no row is offered.
    // Six more days lead back to a Tuesday.
    passDays(1);
    openPage(eventpage::DailyActivity);
    EXPECT_FALSE(isShown("Panel_3/Text_1")) << "the arena is not open yet";
    passDays(6);
    openPage(eventpage::DailyActivity);
    // The task has to be done again on the new Tuesday, so the page offers the way to it. One run
    // of the money tree then turns this into a claim.
    EXPECT_TRUE(isShown(Go));
    MoneyTreeRunsToday.set(1);
    openPage(eventpage::DailyActivity);
    EXPECT_TRUE(canClaim());
}

TEST_F(Events, TheVipGiftComesOnceADay) {
    const int before = getDaojuCountByNmme(item::Ingots);
    open(scene::Vip);
    tap("Button_2_012");
    settle();
    EXPECT_EQ(screen::findOfType<VipScene>(), nullptr);
    tap("vip_1/Button_1");
    tapText("确定");
    // The gift is measured and not written down, so the test holds for whatever amount the shipped
    // table gives.
    const int gift = getDaojuCountByNmme(item::Ingots) - before;
    EXPECT_GT(gift, 0);
    tap("Button_211");
    EXPECT_FALSE(screen::isReachable(*find("Button_2_012")));

    openPage(eventpage::DailyClaims);
    // The claim made by way of the VIP screen also closes the button on the events page, and the
    // next day opens it again.
    EXPECT_FALSE(find<Button>("vip_1/Button_1")->isEnabled());
    passDays(1);
    openPage(eventpage::DailyClaims);
    tap("vip_1/Button_1");
    EXPECT_EQ(getDaojuCountByNmme(item::Ingots), before + 2 * gift);
}

}  // namespace
