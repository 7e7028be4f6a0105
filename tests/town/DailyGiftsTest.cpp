/*
 * Plays through the gifts of the first seven days and the monthly sign-in as a player would, by
 * tapping buttons and reading texts. openOn moves the game's date forward and enters a screen
 * through the city. The tests then compare ingots, items and enabled buttons with sums worked out
 * from the rewards. Some tests replace the reward table or the server's answers to reach cases
 * that the shipped data does not show. Dates are whole numbers such as 20280229, and several tests
 * cross the end of a month or a leap day on purpose.
 */
#include "data/DailyReset.h"
#include "data/RoleTool.h"
#include "framework/Calendar.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "town/SevenDays.h"
#include "town/SignIn.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr char SignButton[] = "Button_28";
constexpr char MakeUpButton[] = "Button_28_0";

int ingots() {
    return getDaojuCountByNmme(item::Ingots);
}

class DailyGifts : public GameTest {
protected:
    // The day is a date and not a count, so the difference has to come from daysBetween: from
    // 20270330 to 20270401 it is 2, not 71. The city comes first because the game learns the
    // server's time there.
    void openOn(int day, std::string_view sceneName) {
        passDays(daysBetween(CurrentDate.get(), day));
        open(scene::MainCity);
        open(sceneName);
    }

    // Counts from 0, so the gift of the third day is giftButton(2).
    static std::string giftButton(int dayIndex) { return format("CheckBox_2_%d/Button_2_0", dayIndex); }
    // Tells only whether the button is enabled. A sign-in chest is enabled before it is earned and
    // disabled once it is claimed.
    bool isOpen(const std::string& path) { return find<Button>(path)->isEnabled(); }

    /// The n-th sign-in of a month brings n soul beads, and the first chest opens with the second.
    void useCountingRewards() {
        // The first row holds the chests and no day, so the reward of day n stands at index n.
        std::string rows = R"({"Mate": "2:星月石*5,精炼石/15:星月石/26:星月石"})";
        for (int day = 1; day <= 31; ++day) rows += format(R"(,{"Mate": "魂珠*%d"})", day);
        useTable("WJ_EveryDayGive", rows);
    }

    // Asks for a make-up and agrees to its price. What follows, a reward or a refusal, is left for
    // the test to close.
    void makeUp() {
        tap(MakeUpButton);
        tap("Button_2/Text_1_0");
    }
};

TEST_F(DailyGifts, TheSevenDaysRunOverAMonthsEndAndMissedOnesCostIngots) {
    FirstDay.set(20270330);
    openOn(20270401, scene::SevenDays);
    // 1 April is the third day after a start on 30 March, so indices 0 to 2 can be pressed: two
    // missed days and today's.
    for (int day = 0; day < GiftDayCount; ++day) EXPECT_EQ(isOpen(giftButton(day)), day <= 2) << day;

    // One ingot below the price of 100, so the purchase has to fail. Today's gift then brings 500,
    // which makes 599, and the missed day can be paid for, which leaves 499.
    setDaojuByName(item::Ingots, 99);
    tap(giftButton(1));
    EXPECT_TRUE(shows("补领本日奖励需要100元宝"));
    tapText("补领");
    EXPECT_TRUE(shows("元宝不足"));
    tap(giftButton(2));
    tapText("确定");
    EXPECT_EQ(ingots(), 599);
    EXPECT_FALSE(isOpen(giftButton(2)));

    const int tokens = getDaojuCountByNmme(item::HighSummonToken);
    tap(giftButton(1));
    tapText("补领");
    tapText("确定");
    EXPECT_EQ(ingots(), 499);
    EXPECT_EQ(getDaojuCountByNmme(item::HighSummonToken), tokens + 10);

    openOn(20270403, scene::SevenDays);
    screenshot("town/seven-days");
    // 3 April is the fifth day, index 4, whose gift is a hero and not an item.
    tap(giftButton(4));
    ASSERT_THAT(RoleTool::getInstance()->getHeloByType("貂蝉"), SizeIs(1));
    EXPECT_EQ(RoleTool::getInstance()->getHeloByType("貂蝉")[0]->getLabel(), 3);
}

TEST_F(DailyGifts, EachOfTheSevenGiftsOpensOnItsOwnDayOverALeapDayAndOnlyOnce) {
    constexpr int FirstPlayDay = 20280226;
    FirstDay.set(FirstPlayDay);
    for (int today = 0; today < GiftDayCount; ++today) {
        SCOPED_TRACE(today);
        openOn(addDays(FirstPlayDay, today), scene::SevenDays);
        // Earlier days have been claimed in earlier rounds and later ones are not due, so just one
        // button is open.
        for (int day = 0; day < GiftDayCount; ++day) EXPECT_EQ(isOpen(giftButton(day)), day == today) << day;
        tap(giftButton(today));
        EXPECT_FALSE(isOpen(giftButton(today)));
        // Leaving and coming back builds the screen anew, which shows that the claim was stored
        // and not merely drawn.
        open(scene::MainCity);
        open(scene::SevenDays);
        EXPECT_FALSE(isOpen(giftButton(today)));
    }
    // Six days after 26 February is 3 March, because 2028 has a 29 February.
    EXPECT_EQ(CurrentDate.get(), 20280303);
    EXPECT_EQ(getDaojuCountByNmme(item::Ingots), 200 + 500 + 1888);
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType("貂蝉"), SizeIs(1));
}

TEST_F(DailyGifts, ADayThatWasClaimedMeanwhileIsNeitherPaidForNorGrantedAgain) {
    openOn(20270312, scene::SevenDays);
    tap(giftButton(2));
    // The day is marked as claimed while the question about the price is still on the screen. The
    // answer must look at the mark again, or the player would pay for a gift already taken.
    sevenDayClaimedKey(2).set(true);
    tapText("补领");
    EXPECT_EQ(ingots(), 200);
}

TEST_F(DailyGifts, TheShippedSignInShowsItsMonth) {
    open(scene::SignIn);
    screenshot("town/sign-in-first");
    tap(SignButton);
    // One sign-in and six make-ups are seven, the number that the held chest names.
    for (int day = 1; day < 7; ++day) makeUp();
    wait(2);
    screenshot("town/sign-in");
    hold("Button_95");
    EXPECT_TRUE(shows("签到7天可领取"));
    release();
}

TEST_F(DailyGifts, SignInsAndChestsStartAfreshAfterALeapDay) {
    useCountingRewards();
    openOn(20280228, scene::SignIn);
    // One icon for each day of February 2028.
    EXPECT_THAT(screen::findAll("qdd_3/icon"), SizeIs(29));
    tap(SignButton);
    EXPECT_TRUE(shows("获得【魂珠x1】"));
    // With one sign-in the chest, which needs two, must give nothing although it can be pressed.
    tap("Button_95");
    EXPECT_EQ(getDaojuCountByNmme(item::StarStone), 0);
    makeUp();
    makeUp();
    // The first make-up costs 10 and the second 15.
    EXPECT_EQ(ingots(), 200 - 10 - 15);
    tap("Button_95");
    tapText("确定");
    EXPECT_EQ(getDaojuCountByNmme(item::StarStone), 5);

    openOn(20280229, scene::SignIn);
    EXPECT_FALSE(isOpen("Button_95"));
    tap(SignButton);
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 1 + 2 + 3 + 4);
    // Four sign-ins out of 29 days are 13.79 per cent, which is cut to 13 and not rounded.
    EXPECT_EQ(find<LoadingBar>("LoadingBar_3")->getPercent(), 13);

    openOn(20280301, scene::SignIn);
    // A new month opens the claimed chest again, brings the price back to 10 and starts the
    // rewards at one bead, so 10 beads become 11. On the first of a month there is no missed day
    // to make up.
    EXPECT_TRUE(isOpen("Button_95"));
    EXPECT_EQ(buQianPrice(), 10);
    tap(SignButton);
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 11);
    EXPECT_FALSE(isOpen(MakeUpButton));
}

TEST_F(DailyGifts, AMakeUpIsPaidOnlyWhenTheServerAgrees) {
    useCountingRewards();
    open(scene::SignIn);
    tap(SignButton);
    SignInsToday.set(0);  // As after restoring this morning's save.

    setDaojuByName(item::Ingots, 9);
    makeUp();
    EXPECT_TRUE(shows("元宝不足"));
    // Too few ingots are noticed before the server is asked.
    EXPECT_THAT(server().requests("giveBuSign"), IsEmpty());

    setDaojuByName(item::Ingots, 10);
    // Covers both ways of not getting a yes, a request that fails and one that is refused. Neither
    // may take the 10 ingots, grant beads or raise the count of make-ups.
    server().fail("giveBuSign");
    makeUp();
    tapText("确定");
    server().refuse("giveBuSign");
    makeUp();
    tapText("确定");
    EXPECT_EQ(ingots(), 10);
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 1);

    server().heal();
    makeUp();
    EXPECT_EQ(ingots(), 0);
    // One bead from the sign-in and two from the make-up, which is the second sign-in of the
    // month.
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 3);
    EXPECT_EQ(BuQianCount.get(), 1);
}

TEST_F(DailyGifts, ASignInBeyondTheLastRewardIsNotSpent) {
    // The table has the row of chests and a single day. The sign-in uses that day up, so a make-up
    // has no reward left and must neither reach the server nor cost anything, though the ingots
    // would suffice.
    useTable("WJ_EveryDayGive", R"({"Mate": "2:星月石"}, {"Mate": "魂珠"})");
    setDaojuByName(item::Ingots, 10);
    open(scene::SignIn);
    tap(SignButton);
    makeUp();
    EXPECT_THAT(server().requests("giveBuSign"), IsEmpty());
    EXPECT_EQ(ingots(), 10);
}

TEST_F(DailyGifts, AListWithoutAMonthChangesNothing) {
    // A count other than 0 shows whether the answer, which reports no sign-ins but also lists no
    // days, is mistaken for the start of a month.
    BuQianCount.set(2);
    server().answer("getSignGiftList",
                    R"({"status": 1000, "data": {"signKaConfigList": [], "signNum": 0, "isTodayCanSign": 1}})");
    open(scene::SignIn);
    EXPECT_FALSE(isOpen(SignButton));
    EXPECT_EQ(BuQianCount.get(), 2);
}

}  // namespace
