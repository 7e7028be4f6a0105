/*
 * Plays the arena through its screens and checks what each step leaves behind: items, counters,
 * texts and the requests that the test server recorded. A search stores the opponent in
 * VsPlayerName and the enemy unit keys, the battle reads the unit keys, and the result screen
 * settles the rewards and uploads the line-up. Tests step in between these stages, by overwriting
 * own units after the match or by stopping the server before the fight. The last fixture skips the
 * search and sets fixed teams against chosen computer players at three levels.
 */
#include "battle/LTZDScene.h"
#include "data/ArenaLineUp.h"
#include "framework/Counters.h"
#include "framework/Encoding.h"
#include "framework/Text.h"
#include "online/LeiTaiChoose.h"
#include "server/topics/ComputerPlayers.h"
#include "tests/online/ArenaPlayers.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

constexpr char Search[] = "getUserArenaVsInfoAction";
constexpr char Result[] = "saveArenaVsResultAction";

class Arena : public ArenaPlayers {
protected:
    // Fixes the two reward rows, so that a victory is worth 7 soul beads and a defeat 2, and the
    // tests can count on exact sums.
    void useRoundRewards() {
        useTable("WJ_GiveSet",
                 R"({"_Type": "擂台胜", "_MustGet": "魂珠*7", "_CouldGet": "银币*5", "_GetCountGaiLv": ""},
                                  {"_Type": "擂台败", "_MustGet": "魂珠*2", "_CouldGet": "银币*1", "_GetCountGaiLv": ""})");
    }

    void takeName(const std::string& name) {
        open(scene::Profile);
        tapText("修改");
        type("TextField_1", name);
        tap("Button_54");
        tap("Button_2_1");
        tapText("确定");
    }

    void fightAndReturn() {
        tapText("开战");
        awaitResult();
        tapText("返回主城");
    }
};

TEST_F(Arena, ATokenFindsAnOpponentAndStaminaAnother) {
    joinArena({"关羽", "", "张飞"}, 2);
    setDaojuByName(item::ChallengeToken, 1);
    open(scene::MainCity);
    tapText("擂台");
    EXPECT_TRUE(shows("已配置"));
    screenshot("online/arena");
    hold("Button_14");
    screenshot("online/arena-help");
    release();

    findOpponent();
    screenshot("online/arena-matched");
    // The only token has paid for this first match.
    EXPECT_EQ(textOf("Text_13"), "x0");
    EXPECT_THAT(VsPlayerName.get(), StartsWith("电脑·"));
    EXPECT_THAT(enemyUnitKey(0).get(), EndsWith(":0"));
    EXPECT_EQ(enemyUnitKey(4).get(), "");

    // Another opponent costs 2 stamina: 3 leaves 1, which is too little for the next swap. The
    // last search, with no token left, must send nothing, so the count of requests stays at 2.
    setDaojuByName(item::Stamina, 3);
    tapText("换个对手");
    wait(1);
    EXPECT_EQ(owned(item::Stamina), 1);
    tapText("换个对手");
    EXPECT_TRUE(shows("体力不足"));
    tap("Image_1/Button_1");
    tapText("擂台");
    findOpponent();
    EXPECT_EQ(server().requests(Search).size(), 2u);
}

TEST_F(Arena, ASearchThatFailsCostsNothingAndCanBeLeft) {
    joinArena({"关羽"}, 2);
    // A refusal, an answer that is not JSON, an accepted answer with most of its data absent, and
    // no server at all. Stopping comes last, because nothing in the loop starts the server again.
    const std::function<void()> faults[] = {
        [this] { server().refuse(Search); },
        [this] { server().answer(Search, "<html>"); },
        [this] { server().answer(Search, R"({"status": 1000, "data": {"vsPlayerUserId": 5}})"); },
        [this] { server().stop(); },
    };
    for (const auto& fault : faults) {
        fault();
        open(scene::Arena);
        findOpponent();
        if (shows("确定")) tapText("确定");
        EXPECT_FALSE(shows("开战"));
        tap("Image_1/Button_1");
        EXPECT_FALSE(screen::findOfType<LeiTaiChoose>());
        EXPECT_EQ(owned(item::ChallengeToken), 3);
        // The third fault names player 5 as the opponent. Still finding -1 shows that nothing of
        // such a partial answer is kept.
        EXPECT_EQ(VsPlayerUserId.get(), -1);
    }
}

TEST_F(Arena, AVictoryPaysAndUploadsTheLineUp) {
    useRoundRewards();
    joinArena({"关羽"}, 2);
    open(scene::Arena);
    findOpponent();
    // A unit is written as name, then health, attack, defence and attack speed, then skill, then 1
    // for the strategist. The later fields may be left off: 张飞 has neither, so the upload below
    // carries no "skills" for him and "isJunshi":0.
    ownUnitKey(0).set("关羽:90000,2000,300,90:青龙斩:1");
    ownUnitKey(3).set("张飞:1,2,3,4");
    tapText("开战");
    wait(5);
    screenshot("online/arena-battle");
    EXPECT_TRUE(shows("LV:10"));
    EXPECT_TRUE(screen::findOfType<LTZDScene>()->getRole(Side::Own, 0)->getIsAuto());
    awaitResult();
    screenshot("online/arena-victory");

    EXPECT_EQ(textOf("juesejingyan_1/Text_1_0"), "+10");
    EXPECT_EQ(textOf("juesejingyan_1_0/Text_1_0"), "+5");
    EXPECT_EQ(owned(item::SoulBeads), 7);
    for (const char* counter : {"擂台次数", "擂台战斗", "擂台战斗胜利", "nowLeitaiCount"}) {
        EXPECT_EQ(getCountByKey(counter), 1) << counter;
    }
    EXPECT_EQ(getCountByKey("擂台积分"), 10);
    // The text is compared as a whole, so the order of the fields counts. Slot 3 is sent as
    // "standNum":3, and the empty slots between are left out instead of being sent as blanks.
    EXPECT_THAT(
        server().requests(Result).at(0).values,
        EndsWith(UrlEncode(
            R"({"data":[{"hp":90000,"att":2000,"def":300,"attSpeed":90,"towerStarLevel":0,"standNum":0,)"
            R"("towerName":"关羽","skills":"青龙斩","towerRebirthLevel":0,"towerId":1102,"isBoss":0,"isJunshi":1},)"
            R"({"hp":1,"att":2,"def":3,"attSpeed":4,"towerStarLevel":0,"standNum":3,)"
            R"("towerName":"张飞","towerRebirthLevel":0,"towerId":1103,"isBoss":0,"isJunshi":0}]})")));
}

TEST_F(Arena, ADefeatPaysItsRewardEvenWhenTheServerHasGone) {
    useRoundRewards();
    joinArena({"黄盖"}, 0);
    open(scene::Arena);
    findOpponent();
    tapText("开战");
    awaitResult();
    screenshot("online/arena-defeat");
    EXPECT_EQ(textOf("juesejingyan_1/Text_1_0"), "2");
    tapText("返回主城");

    open(scene::Arena);
    findOpponent();
    // The opponent is already loaded, so the battle can still be fought and just the settling
    // meets a dead server.
    server().stop();
    tapText("开战");
    awaitResult();
    tapText("确定");
    EXPECT_FALSE(isShown("juesejingyan_1"));
    tapText("返回主城");
    waitForScene(scene::MainCity);
    // Two defeats at 2 beads each make 4. The defeat count and the score stand at what a single
    // defeat gives, since the one without a server adds to neither.
    EXPECT_EQ(owned(item::SoulBeads), 4);
    EXPECT_EQ(getCountByKey("擂台战斗失败"), 1);
    EXPECT_EQ(getCountByKey("擂台积分"), 2);
}

// Switches between two accounts on one server: a name given to enterGame picks the second player's
// data, and no name returns to the first. The first player has to fight once before the second
// goes searching, because a fight is what uploads a line-up.
TEST_F(Arena, TwoPlayersFightTakeRevengeAndMeetInTheRankings) {
    takeName("江东小霸王");
    joinArena({"黄盖"}, 0);
    open(scene::Arena);
    findOpponent();
    fightAndReturn();

    enterGame("second");
    takeName("常山赵子龙");
    joinArena({"关羽", "张飞", "赵云"}, 4);
    open(scene::Arena);
    findOpponent();
    // Computer teams come up in the same search, so opponents are swapped until the first player
    // appears.
    while (VsPlayerName.get() != "江东小霸王") {
        tapText("换个对手");
        wait(1);
    }
    EXPECT_THAT(enemyUnitKey(0).get(), testing::AllOf(StartsWith("黄盖:"), EndsWith("::1")));
    fightAndReturn();

    enterGame();
    EXPECT_TRUE(isShown("Button_33_0_0/hongdian"));
    tapText("战报");
    EXPECT_TRUE(shows("常山赵子龙 在擂台击败了你"));
    // A revenge costs 1 stamina, so this is just enough.
    setDaojuByName(item::Stamina, 1);
    tapText("复仇");
    screenshot("online/arena-revenge");
    EXPECT_EQ(owned(item::Stamina), 0);
    EXPECT_THAT(enemyUnitKey(0).get(), testing::AllOf(StartsWith("关羽:"), EndsWith(":青龙斩")));
    tapText("开始切磋");
    awaitResult();
    tapText("返回主城");
    // The revenge counts neither as an arena fight nor against the tokens: both figures still come
    // from the first fight, which took one token of three.
    EXPECT_EQ(ArenaFightsToday.get(), 1);
    EXPECT_EQ(owned(item::ChallengeToken), 2);
    EXPECT_FALSE(isShown("Button_33_0_0/hongdian"));

    enterGame("second");
    tapText("战报");
    EXPECT_TRUE(shows("江东小霸王 前来挑战，被你击退"));
    tapText("领赏");
    EXPECT_TRUE(shows("开始翻牌"));
    open(scene::MainCity);
    open(scene::Rankings);
    tapText("威望榜");
    // Among the computer's teams, four of which are ahead of them: the one's prestige, the other's rank and prestige.
    EXPECT_THAT(screen::allText(), HasSubstr("常山赵子龙 | 5 | 6 | 江东小霸王 | 2"));
}

/// A team of the strength that docs/balance.md expects at its level.
struct OrdinaryTeam {
    int level;
    const char* stats;
};

class ComputerOpponents : public Arena, public testing::WithParamInterface<OrdinaryTeam> {
protected:
    // Tells a win by the counter rising, not by the result screen. The counter runs on from team
    // to team, so it is read anew before each fight.
    bool beats(int team) {
        open(scene::Arena);
        screen::findOfType<LeiTaiChoose>()->chooseEnemy(server::computerPlayer(GetParam().level, team).player.id,
                                                        [] {});
        // The level's figures replace the %, as in "孙尚香:4300,800,370,100:连珠箭雨:1", whose final 1
        // makes her the strategist. The list needs an entry for each of the LineUpSize slots, or
        // the loop would read past its end.
        const char* heroes[] = {"黄盖:%:苦肉计", "张飞:%:当阳怒吼", "孙尚香:%:连珠箭雨:1", "蔡文姬:%:胡笳十八拍",
                                "张角:%:黄天雷引"};
        for (int slot = 0; slot < LineUpSize; ++slot)
            ownUnitKey(slot).set(replaced(heroes[slot], "%", GetParam().stats));
        const int wins = getCountByKey("擂台战斗胜利");
        tapText("开始切磋");
        awaitResult();
        tapText("返回主城");
        return getCountByKey("擂台战斗胜利") > wins;
    }
};

TEST_P(ComputerOpponents, TheWeakerOnesFallToAnOrdinaryTeam) {
    for (const int team : {7, 5, 3}) EXPECT_TRUE(beats(team)) << team;
}

// The level becomes the test's name, so two rows must not share one.
INSTANTIATE_TEST_SUITE_P(Levels, ComputerOpponents,
                         testing::Values(OrdinaryTeam{10, "4300,800,370,100"}, OrdinaryTeam{27, "13000,2300,1050,320"},
                                         OrdinaryTeam{45, "24500,3900,1850,550"}),
                         [](const auto& row) { return std::to_string(row.param.level); });

}  // namespace
