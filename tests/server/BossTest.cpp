#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "tests/server/ServerFixture.h"

namespace server::test {
namespace {

constexpr std::int64_t Opens = Noon + 60;
constexpr std::int64_t Closes = Opens + 15 * 60;
constexpr int Round = 20 * 60;

class BossTest : public ServerFixture {
protected:
    BossTest() { now_ = Opens; }

    Reply home(const std::string& id) const { return postSigned("boss/showBossHomeInfoAction", {{"userId", id}}); }
    Reply start(const std::string& id, bool isPaid) const {
        return postSigned("boss/startBossVsAction", {{"userId", id}, {"isPaidCd", to_string(isPaid)}});
    }
    Reply finish(const std::string& id, const Reply& fight, int damage) const {
        return postSigned("boss/saveBossVsResultAction", {{"userId", id},
                                                          {"bossKill", to_string(damage)},
                                                          {"seq", fight.text("/seq")},
                                                          {"beginTimeStr", fight.text("/beginTimeStr")}});
    }
    void fight(const std::string& id, int damage) const {
        EXPECT_TRUE(finish(id, start(id, true), damage).succeeded());
    }
    Reply openBox() const { return postSigned("boss/giveBossBoxGiftAction", {{"userId", id_}}); }

    std::string id_ = newPlayer();
};

TEST_F(BossTest, CyclesThroughItsStatusesWithEveryFieldInEach) {
    const struct {
        std::int64_t second;
        int status;
        int secondsLeft;
    } moments[] = {{Noon, 0, 60},      {Opens - 1, 0, 1}, {Opens, 1, 900},
                   {Closes - 1, 1, 1}, {Closes, 2, 240},  {Noon + Round, 0, 60}};
    for (const auto& moment : moments) {
        now_ = moment.second;
        const Reply reply = home(id_);
        EXPECT_EQ(reply.integer("/bossStatus"), moment.status);
        EXPECT_EQ(reply.integer("/bossStatusLessSec"), moment.secondsLeft);
        EXPECT_EQ(start(id_, true).succeeded(), moment.status == 1);
        for (const char* field : {"/daoGuangProp", "/myBossKill", "/myBossTopNum", "/showBossBoxNum", "/openBoxNum",
                                  "/buyCdZuan", "/cdLessSec"}) {
            EXPECT_GE(reply.integer(field), 0);
        }
        for (const char* field : {"/bossStatusShowTitle", "/bossStatusLessSecHead"}) EXPECT_NE(reply.text(field), "");
        for (const char* field : {"/bossKillVoListJson", "/bossTopListJson"})
            EXPECT_EQ(reply.size(field) > 0, moment.status != 0);
    }
}

TEST_F(BossTest, TheCooldownIsWaitedOutOrPaidFor) {
    EXPECT_TRUE(start(id_, false).succeeded());
    now_ += 20;
    EXPECT_EQ(home(id_).integer("/cdLessSec"), 100);
    EXPECT_GT(home(id_).integer("/buyCdZuan"), 0);
    EXPECT_TRUE(start(id_, false).refused());
    EXPECT_TRUE(start(id_, true).succeeded());
    now_ += 119;  // The game starts no countdown for a last second.
    EXPECT_TRUE(start(id_, false).succeeded());
}

TEST_F(BossTest, AResultCountsOnceAndOnlyForItsOwner) {
    const Reply granted = start(id_, false);
    EXPECT_THAT(granted.text("/seq") + granted.text("/beginTimeStr"), testing::MatchesRegex("[0-9a-z]+"));
    EXPECT_TRUE(finish(newPlayer(), granted, 1).refused());
    EXPECT_TRUE(finish(id_, granted, -1).refused());

    now_ = Closes + 10;  // The fight outlasted the boss.
    const int prestige = finish(id_, granted, 12'345).integer("/showAddMana");
    EXPECT_GT(prestige, 0);
    EXPECT_EQ(finish(id_, granted, 999'999'999).integer("/showAddMana"), prestige);
    EXPECT_EQ(prestigeOf(id_), prestige);
    EXPECT_EQ(home(id_).integer("/myBossKill"), 12'345);
    EXPECT_EQ(home(id_).integer("/showBossBoxNum"), 1);
}

TEST_F(BossTest, PlayersAndTheComputerShareTheStandingsOfOneRound) {
    const std::string other = newPlayer();
    rename(other, "孟德", 1);
    now_ += 120;
    fight(id_, 600'000);
    fight(id_, 600'000);
    for (int i = 0; i < 2; ++i) fight(other, 2'000'000'000);

    const Reply reply = home(id_);
    EXPECT_EQ(reply.integer("/myBossKill"), 1'200'000);
    EXPECT_EQ(reply.integer("/myBossTopNum"), 2);
    EXPECT_EQ(reply.text("/bossTopListJson/0/name"), "孟德");
    EXPECT_EQ(reply.integer("/bossTopListJson/0/bossKill"), 2'147'483'647);
    EXPECT_GT(reply.integer("/bossTopListJson/0/iconId"), 1000) << "not a hero";
    EXPECT_THAT(reply.text("/bossTopListJson/2/name"), testing::HasSubstr("电脑"));
    EXPECT_GT(reply.size("/bossKillVoListJson"), 20) << "too few for the game to replay";

    now_ += Round;
    EXPECT_EQ(home(id_).integer("/myBossKill"), 0);
}

/// The computer's teams take the levels of the best players, and show the same figures to everyone. Of the teams of his
/// level, none outdoes a player who fights at every cooldown as a team of that level does without casting
/// (docs/balance.md: about 56万 a fight at level 45, 2万 at level 10).
TEST_F(BossTest, TheRivalsAreAlikeForAllAndWithinReachOfOneWhoFightsAtEveryCooldown) {
    const std::string weaker = newPlayer();
    const struct {
        std::string id;
        int level;
        int damage;
    } players[] = {{id_, 45, 560'000}, {weaker, 10, 19'000}};
    for (const auto& player : players) {
        post("zv/saveUserInfoAction",
             {{"userId", player.id}, {"userLevel", to_string(player.level)}, {"userBattleNum", "10000"}});
    }
    for (; now_ < Closes; now_ += 120) {
        for (const auto& player : players)
            EXPECT_TRUE(finish(player.id, start(player.id, false), player.damage).succeeded());
    }
    now_ = Closes - 1;

    const Reply mine = home(id_);
    const Reply theirs = home(weaker);
    EXPECT_EQ(mine.integer("/myBossTopNum"), 1);
    EXPECT_EQ(theirs.integer("/myBossTopNum"), 4) << "behind two rivals of level 45, ahead of two of level 10";
    ASSERT_EQ(mine.size("/bossTopListJson"), 6U);
    for (int place = 0; place < 6; ++place) {
        const std::string entry = "/bossTopListJson/" + to_string(place);
        EXPECT_EQ(mine.text(entry + "/name"), theirs.text(entry + "/name"));
        EXPECT_EQ(mine.integer(entry + "/bossKill"), theirs.integer(entry + "/bossKill"));
    }
    EXPECT_GT(mine.integer("/bossTopListJson/1/bossKill"), mine.integer("/myBossKill") * 3 / 4) << "no rival at all";
}

/// A rival deals what the fights of its level dealt before the round opened, or, before anyone of that level has
/// fought, what a team of that level is expected to. Within a round its total only grows, whoever fights, levels up or
/// joins meanwhile, and across a restart of the server, before the board changes and after; the next round follows the
/// players, and a player far weaker than his level expects reaches the podium.
TEST_F(BossTest, TheRivalsOnlyGainWithinARoundAndFollowThePlayersFromTheNext) {
    // From a database of the version before the rivals were stored with their round.
    server_.reset();
    select("DROP TABLE boss_rivals; PRAGMA user_version = 2");
    restart();

    const auto level = [this](const std::string& id, int value) {
        post("zv/saveUserInfoAction", {{"userId", id}, {"userLevel", to_string(value)}, {"userBattleNum", "10000"}});
    };
    level(id_, 45);
    std::map<std::string, int> rivals;
    const auto expectRivalsGained = [&](const Reply& reply) {
        for (int place = 0; place < reply.size("/bossTopListJson"); ++place) {
            const std::string entry = "/bossTopListJson/" + to_string(place);
            const std::string name = reply.text(entry + "/name");
            if (name.find("电脑") == std::string::npos) continue;
            EXPECT_GE(reply.integer(entry + "/bossKill"), rivals[name]) << name << " at " << now_ - Opens << " s";
            rivals[name] = reply.integer(entry + "/bossKill");
        }
    };
    // The standings at one moment, seen before and after the board changes or the server starts again, or both.
    const auto expectSameAcross = [&](const std::function<void()>& change) {
        const Reply before = home(id_);
        change();
        const Reply after = home(id_);
        ASSERT_EQ(after.size("/bossTopListJson"), before.size("/bossTopListJson"));
        for (int place = 0; place < before.size("/bossTopListJson"); ++place) {
            const std::string entry = "/bossTopListJson/" + to_string(place);
            EXPECT_EQ(after.text(entry + "/name"), before.text(entry + "/name")) << entry << " at " << now_ - Opens;
            EXPECT_EQ(after.integer(entry + "/bossKill"), before.integer(entry + "/bossKill"))
                << entry << " at " << now_ - Opens << " s";
        }
    };
    const std::string newcomer = newPlayer();
    for (now_ = Opens + 60; now_ < Closes; now_ += 120) {
        expectRivalsGained(home(id_));
        EXPECT_TRUE(finish(id_, start(id_, false), 120'000).succeeded());
        expectRivalsGained(home(id_));
        if (now_ == Opens + 180) expectSameAcross([&] { restart(); });
        if (now_ == Opens + 300) expectSameAcross([&] { level(id_, 46); });
        // A newcomer on the board takes the level of two rivals of a round settled from the board as it is then.
        if (now_ == Opens + 540) {
            expectSameAcross([&] {
                level(newcomer, 3);
                restart();
            });
        }
    }
    now_ = Closes - 1;
    const Reply first = home(id_);
    expectRivalsGained(first);
    EXPECT_EQ(rivals.size(), 4U);
    EXPECT_GT(first.integer("/bossTopListJson/0/bossKill"), first.integer("/myBossKill") * 2)
        << "before his first round, the rivals expect a team of his level";

    const std::int64_t opens = Opens + Round;
    for (now_ = opens; now_ < Closes + Round; now_ += 120)
        EXPECT_TRUE(finish(id_, start(id_, false), 120'000).succeeded());
    now_ = Closes + Round - 1;
    const Reply next = home(id_);
    EXPECT_EQ(next.integer("/myBossTopNum"), 1);
    EXPECT_GT(next.integer("/bossTopListJson/1/bossKill"), next.integer("/myBossKill") * 3 / 4);
}

TEST_F(BossTest, AnAccountThatNeverPlayedIsInNobodysListsButItsOwn) {
    const std::string stranger = newPlayer();
    fight(stranger, 5'000'000);
    EXPECT_EQ(home(stranger).integer("/bossTopListJson/0/userId"), std::stoi(stranger));

    rename(id_, "玄德");
    fight(id_, 100);
    const Reply seen = home(id_);
    for (const std::string list : {"/bossTopListJson", "/bossKillVoListJson"}) {
        ASSERT_GT(seen.size(list), 0);
        for (int i = 0; i < seen.size(list); ++i) {
            EXPECT_NE(seen.integer(list + "/" + to_string(i) + "/userId"), std::stoi(stranger)) << list;
        }
    }
    EXPECT_EQ(home(stranger).integer("/myBossKill"), 5'000'000);
}

TEST_F(BossTest, BoxesOpenAfterTheFightAndUnopenedOnesAreKept) {
    for (int i = 0; i < 4; ++i) fight(id_, 100);
    EXPECT_TRUE(openBox().refused());
    now_ = Closes;
    const Reply first = openBox();
    EXPECT_EQ(first.integer("/openBoxNum"), 1);
    EXPECT_EQ(first.integer("/showBossBoxNum"), 3);

    now_ = Opens + 5 * Round;
    fight(id_, 100);
    now_ = Closes + 5 * Round;
    EXPECT_EQ(home(id_).integer("/showBossBoxNum"), 3);
    for (int opened = 1; opened <= 3; ++opened) EXPECT_EQ(openBox().integer("/openBoxNum"), opened);
    EXPECT_TRUE(openBox().refused());
}

}  // namespace
}  // namespace server::test
