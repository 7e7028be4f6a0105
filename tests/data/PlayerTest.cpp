/*
 * Checks the player's allowances and the server's clock, with small tables written by each case. A
 * level or a VIP level is set by filling the item counts and calling judeLevel or judeVip, after
 * which the getters add up the parts. The clock cases feed answers to applyServerTime through hear
 * and read the effects from the store and the log file.
 */
#include <gmock/gmock.h>

#include "data/CTimeTool.h"
#include "data/DailyReset.h"
#include "data/UserData.h"
#include "framework/GameInfo.h"
#include "framework/Json.h"
#include "items/Inventory.h"
#include "tests/support/RuleTest.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// Energy and the daily gift grow with the level, so a result tells which row it came from: level 1
// gives 100 energy and 元宝*1.
std::string vipRow(int level, int nextPrice) {
    return engine::format(
        R"({"VIP_Level": %d, "NextVIP_Price": %d, "VIP_MaxTili": %d, "VIP_AddSpeed": 0, "VIP_SLTSD": 0,
                              "VIP_SLTTZ": 0, "VIP_MaxJFL": 0, "VIP_FBSD": 0, "VIP_FBTZ": 0, "VIP_AddTili": 0,
                              "VIP_LeitaiCount": 2, "VIP_VipGives": "", "VIP_DayGets": "元宝*%d"})",
        level, nextPrice, level * 100, level);
}

using Player = RuleTest;

TEST_F(Player, AllowancesAddTheLevelsPartAndTheVipLevels) {
    writeTable("WJ_UserLevel", sample::rows({sample::level(1, 100), sample::level(2, 200)}));
    writeTable("WJ_VIP", sample::rows({vipRow(0, 60), vipRow(1, 300)}));
    // Nothing has been judged yet, so these are the values that hold before a level's row has been
    // applied.
    EXPECT_EQ(getLeitaiMaxCount(), 20);
    EXPECT_EQ(getMaxRCFBSD(), 2);

    setDaojuByName(item::Level, 2);
    // Row 0 asks for 60 points, so exactly 60 is enough for VIP level 1.
    setDaojuByName(item::VipPoints, 60);
    EXPECT_EQ(UserData::getInstance()->judeLevel(), 2);
    UserData::getInstance()->judeVip();
    EXPECT_EQ(getMaxTili(), 20 + 100);
    EXPECT_EQ(getLeitaiMaxCount(), 1 + 2);
    EXPECT_EQ(getVipDayGifts(), "元宝*1");
    EXPECT_EQ(store().getInt("_LevelExp"), 200);

    // 300 meets the price in row 1, but there is no row 2 to move to.
    setDaojuByName(item::VipPoints, 300);
    UserData::getInstance()->judeVip();
    EXPECT_EQ(getUserVipLevel(), 1) << "past the last row the level stays";
}

// Writes two feast days before a case starts and offers hear as the one way to move the clock.
class ServerClock : public RuleTest {
protected:
    ServerClock() {
        writeTable("WJ_FeastDay", R"({"feastDay": 20200101, "DayName": "元旦", "frastDayName": "", "frastGives": ""},
                                     {"feastDay": 20200214, "DayName": "上元", "frastDayName": "", "frastGives": ""})");
    }

    // Midnight is always second 100, so the hour counts from there: 7400 is 7300 seconds into the
    // day, which is hour 2. The numbers travel as quoted strings.
    static void hear(int date, int second) {
        applyServerTime(JsonValue::parse(engine::format(
            R"({"currentDate": "%d", "currentDate0timeSec": "100", "currentSecond": "%d"})", date, second)));
    }

    static std::string log() {
        return engine::files::read(engine::files::getWritablePath() + "localLogFile").value_or("");
    }
};

TEST_F(ServerClock, ResetsTheDayOnceWheneverItChanges) {
    const auto counters = {"SLT_TodaySD", "SLT_TodayTZ", "nowLeitaiCount", "TadayQDcount", "FB_YQS_Set_tzKey"};
    const auto dues = {"EveryDayGet", "Vip_DayGive", "Shop_Resh", "Eat_Resh"};
    // With two chapters FB1_Resh is reset and FB2_Resh is never written, so the numbering ends one
    // below the count.
    ChapterCount.set(2);
    hear(20200214, 7400);
    EXPECT_EQ(getCurrnetHour(), 2);
    EXPECT_EQ(FeastDayName.get(), "上元");

    for (const char* counter : counters) store().setInt(counter, 3);
    for (const char* due : dues) store().setBool(due, false);
    FeastGiftTaken.set(true);
    // The same date again moves the clock on but must leave the day's counters as they are.
    hear(20200214, 7500);
    EXPECT_EQ(ServerTimeSec.get(), 7500);
    EXPECT_EQ(TowerSweepsToday.get(), 3);

    // An earlier date is a change too and resets everything, while FirstDay keeps the first date
    // heard.
    hear(20200101, 7500);
    for (const char* counter : counters) EXPECT_EQ(store().getInt(counter), 0) << counter;
    for (const char* due : dues) EXPECT_TRUE(store().getBool(due)) << due;
    EXPECT_FALSE(FeastGiftTaken.get());
    EXPECT_EQ(store().getInt("FB1_Resh"), -1);
    EXPECT_FALSE(store().contains("FB2_Resh"));
    EXPECT_EQ(FirstDay.get(), 20200214);
    EXPECT_EQ(FeastDayName.get(), "元旦");
}

TEST_F(ServerClock, IgnoresAnIncompleteAnswer) {
    // The date is usable, but midnight is absent and the second is an array. Nothing may be
    // stored, not even the date.
    applyServerTime(JsonValue::parse(R"({"currentDate": "20200101", "currentSecond": []})"));
    EXPECT_EQ(store().size(), 0U);
}

TEST_F(ServerClock, LogsGoingBackByMoreThanThreeSeconds) {
    hear(20200101, 1000);
    // Back by exactly three is tolerated. The next step, from 997 to 993, is four and gets logged,
    // measured from the last time heard and not from the highest.
    hear(20200101, 997);
    EXPECT_THAT(log(), Not(HasSubstr(">>>")));
    hear(20200101, 993);
    EXPECT_THAT(log(), HasSubstr("997>>>993"));
}

}  // namespace
