// The game's clock against the server's, over an hour of play.
#include <algorithm>

#include "battle/BattleSpeed.h"
#include "framework/GameInfo.h"
#include "framework/LocalLog.h"
#include "tests/battle/LineUps.h"
#include "tests/support/GameTest.h"
#include "tests/support/RichSave.h"

namespace {

constexpr std::string_view AheadOfTheServer = "本地存储服务器时间大于服务器时间";

class ClockTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        makePlayerRich();
    }

    /// The stored second less the server's, at its lowest and highest over the time.
    std::pair<int, int> driftOver(int seconds) {
        std::pair<int, int> range{ServerTimeSec.get() - now(), ServerTimeSec.get() - now()};
        for (int frame = 0; frame < seconds * 60; ++frame) {
            step();
            const auto drift = static_cast<int>(ServerTimeSec.get() - now());
            range = {std::min(range.first, drift), std::max(range.second, drift)};
        }
        return range;
    }

    /// A floor that nobody wins, so that the battle lasts.
    void startEndlessTowerBattle(int speed) {
        AddSpeed.set(speed);
        useTable("Floors", R"({"Role1": "吕布:90000000,10,9000,900", "Role2": "", "Role3": "", "Role4": "", "Role5": "",
                               "_getIcons": "", "_couldGets": "", "_resetYinbi": 100, "_resetYunBao": 7})");
        useTable("SLT_Set", R"({"_OpenLevel": 1, "_MaxCeng": 1, "_Name": "小塔", "_SrcPath": "Floors", "_Desc": "",
                                "_Image": "", "_Baoxiang1": "1/魂珠", "_Baoxiang2": "1/魂珠", "_Baoxiang3": "1/魂珠"})");
        open(scene::Tower);
        tap("Button_9");
        storeLineUps({"关羽:90000000,10,100,50"}, {});
        tapText("开始挑战");
        tapText("挑战");
        waitForScene(scene::TowerBattle);
        wait(3);  // Past the banner, when the chosen speed takes hold.
    }

    static int linesAhead() {
        const std::string log = LocalLog::getInstance()->getLogString();
        int count = 0;
        for (auto at = log.find(AheadOfTheServer); at != std::string::npos; at = log.find(AheadOfTheServer, at + 1))
            ++count;
        return count;
    }
};

/// Only the running full screen moves the clock on, once a second, and the server's reply every 15 s sets it. Overlays,
/// popups and screens that have been left add nothing.
TEST_F(ClockTest, AnHourAcrossScreensAndPopupsKeepsToTheServersClock) {
    const struct {
        const char* under;  ///< Opened first, or nothing.
        const char* scene;
    } stops[] = {
        {nullptr, scene::MainCity},
        {scene::MainCity, scene::Tasks},
        {nullptr, scene::Blacksmith},
        {scene::Blacksmith, scene::SupplyStamina},
        {nullptr, scene::HeroList},
        {scene::HeroList, scene::LineUp},
        {nullptr, scene::HeroDevelopment},
        {nullptr, scene::Backpack},
        {nullptr, scene::Shop},
        {scene::MainCity, scene::Events},
        {scene::MainCity, scene::SignIn},
        {nullptr, scene::Chapters},
        {nullptr, scene::Exploration},
        {nullptr, scene::WorldBoss},
        {scene::WorldBoss, scene::LineUp},
        {nullptr, scene::Mail},
        {scene::MainCity, scene::Rankings},
        {scene::MainCity, scene::Arena},
        {nullptr, scene::Tavern},
        {nullptr, scene::MysteryShop},
    };
    constexpr int SecondsAtEach = 170;
    for (const auto& stop : stops) {
        if (stop.under) open(stop.under);
        open(stop.scene);
        const auto [lowest, highest] = driftOver(SecondsAtEach);
        EXPECT_GE(lowest, -1) << stop.scene;
        EXPECT_LE(highest, 1) << stop.scene;
    }
    startEndlessTowerBattle(1);
    const auto [lowest, highest] = driftOver(SecondsAtEach);
    EXPECT_GE(lowest, -1);
    EXPECT_LE(highest, 1);
    EXPECT_EQ(linesAhead(), 0);
}

/// A sped-up battle runs the screen's timers, and with them the clock, at its speed: between two replies of the server
/// the stored second gains what the speed adds to 15 s of the battle's time, and the next reply takes it back.
TEST_F(ClockTest, ABattleAtTwiceTheSpeedRunsTheClockAheadUntilTheNextReply) {
    startEndlessTowerBattle(3);
    ASSERT_EQ(Director::get().getTimeScale(), 2);
    const auto [lowest, highest] = driftOver(120);
    EXPECT_GE(lowest, -1);
    EXPECT_LE(highest, 8);
    EXPECT_GE(highest, 7);
    EXPECT_GT(linesAhead(), 0);

    open(scene::MainCity);
    EXPECT_LE(driftOver(60).second, 1);
}

}  // namespace
