/*
 * Plays arena matches against the server: a test asks for an opponent, reports the result with a
 * line-up, and then reads what that left behind in prestige, mail and later matches. A reported
 * line-up is what others meet when they are matched with that player, so find depends on earlier
 * calls of report. The computer's teams are compared with the hero table of the game itself.
 * Helpers build the line-up as JSON text, which lets tests damage it in chosen places.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "server/topics/ComputerPlayers.h"
#include "tests/server/ServerFixture.h"

namespace server::test {
namespace {

using testing::HasSubstr;

constexpr const char* Units = "/vsPlayer5tigerListJson";

// The text in more comes before the fixed members and must end with a comma. A name repeated
// there, such as hp, is therefore met first with the value given there.
std::string unit(int slot, const std::string& more = "") {
    return "{" + more + R"("hp":1680,"att":240,"def":184,"attSpeed":48,"towerStarLevel":0,"standNum":)" +
           to_string(slot) + R"(,"towerName":"关羽","towerRebirthLevel":0,"towerId":1102,"isBoss":0,"isJunshi":1})";
}

std::string lineUp(const std::string& units) {
    return R"({"data":[)" + units + "]}";
}

/// The name and skill of each hero in the game's table, by id.
std::map<int, std::pair<std::string, std::string>> gameHeroes() {
    std::ostringstream text;
    // The expected heroes come from the game's own table, so a change to it needs no change here.
    text << std::ifstream(TENZARI_TABLES "/WJ_Helo.json").rdbuf();
    rapidjson::Document table;
    table.Parse(text.str().c_str());
    std::map<int, std::pair<std::string, std::string>> heroes;
    for (const auto& row : table["WJ_Helo"].GetArray())
        heroes[row["ID"].GetInt()] = {row["Name"].GetString(), row["Skills"].GetString()};
    return heroes;
}

class ArenaTest : public ServerFixture {
protected:
    // A wanted id of 0 leaves the choice of the opponent to the server.
    Reply find(const std::string& id, int level, const std::string& wanted = "0") const {
        return post("zv/getUserArenaVsInfoAction",
                    {{"userId", id}, {"playerLevel", to_string(level)}, {"vsUserId", wanted}});
    }
    // The level is fixed at 20, which the tests of matching and revenge count on. The sequence
    // number identifies a result: sending the same one again is a repetition, so new results need
    // new numbers.
    Reply report(const std::string& id, const std::string& opponent, bool won, int seq,
                 const std::string& json = lineUp(unit(0))) const {
        return post("zv/saveArenaVsResultAction", {{"userId", id},
                                                   {"isWin", to_string(won)},
                                                   {"vsUserId", opponent},
                                                   {"seq", to_string(seq)},
                                                   {"sec", "50"},
                                                   {"playerLevel", "20"},
                                                   {"user5tigerListJson", percentEncoded(json)}});
    }
    // The opponent is drawn anew each time, so many draws are needed before a missing name means
    // anything.
    std::set<std::string> opponentsMet(const std::string& id, int level) const {
        std::set<std::string> met;
        for (int i = 0; i < 30; ++i) met.insert(to_string(find(id, level).integer("/vsPlayerUserId")));
        return met;
    }

    // The base class is constructed before these members, so the server is there to create the two
    // accounts.
    std::string liu_ = newPlayer();
    std::string cao_ = newPlayer();
};

TEST_F(ArenaTest, TheComputerFieldsTheGamesOwnHeroesAtEveryLevel) {
    auto heroes = gameHeroes();
    // Keyed by team name, because the teams alternate and only the same team can be compared with
    // itself.
    std::map<std::string, int> lastHp;
    for (int level = 1; level <= 70; ++level) {
        const Reply match = find(liu_, level);
        const std::string name = match.text("/vsPlayerName");
        EXPECT_THAT(name, HasSubstr("电脑"));
        // A new player's own head is the first.
        const int head = match.integer("/vsPlayerIconId");
        EXPECT_NE(head, 0) << name;
        bool looksLikeOneOfThem = false;
        for (int i = 0; i < match.size(Units); ++i)
            looksLikeOneOfThem |=
                match.integer(std::string(Units) + "/" + to_string(i) + "/towerId") == heroOfHead(head);
        // A team that does not fill its slots yet may lack the hero on its picture; a full one may
        // not.
        EXPECT_TRUE(looksLikeOneOfThem || match.size(Units) < LineUpSlots) << name;
        EXPECT_EQ(match.integer("/vsPlayerLevel"), level);
        const int hp = match.integer(std::string(Units) + "/0/hp");
        // The exchange stores the new value and returns the one from the team's previous
        // appearance, or 0 at the first. The strict comparison demands a gain every time.
        EXPECT_GT(hp, std::exchange(lastHp[name], hp)) << level;

        ASSERT_GE(match.size(Units), 2);
        for (int i = 0; i < match.size(Units); ++i) {
            const std::string at = std::string(Units) + "/" + to_string(i);
            // Looking up an id that the table lacks yields an empty pair, so an invented hero
            // fails here as well.
            EXPECT_EQ(std::pair(match.text(at + "/towerName"), match.text(at + "/skills")),
                      heroes[match.integer(at + "/towerId")]);
        }
    }
    EXPECT_EQ(lastHp.size(), 8u) << "a team went unchecked";
}

TEST_F(ArenaTest, AResultLeavesALineUpBehindAndFilesAReport) {
    rename(liu_, "玄德", 2);
    const Reply result = report(liu_, cao_, true, 1, lineUp(unit(0) + "," + unit(3, R"("skills":"青龙斩",)")));
    EXPECT_EQ(result.integer("/showAddJifen"), 10);
    // The prestige shown to the player must be what was actually added to his account.
    EXPECT_EQ(prestigeOf(liu_), result.integer("/showAddMana"));

    const Reply mail = mailOf(cao_);
    // The defender gets type 22 when the attacker won, and 21 after the lost attack further down.
    EXPECT_EQ(mail.integer("/arenaVsMailListJson/0/type"), 22);
    EXPECT_EQ(mail.integer("/arenaVsMailListJson/0/vsIconId"), 2);
    EXPECT_THAT(mail.text("/arenaVsMailListJson/0/title"), HasSubstr("玄德"));

    const Reply revenge = find(cao_, 1, to_string(mail.integer("/arenaVsMailListJson/0/vsUserId")));
    EXPECT_EQ(revenge.text("/vsPlayerName"), "玄德");
    // The level is the 20 reported with the line-up, not the 1 of the player who asks.
    EXPECT_EQ(revenge.integer("/vsPlayerLevel"), 20);
    // A unit sent without skills comes back with an empty text, so the field can be read in either
    // case.
    EXPECT_EQ(revenge.text("/vsPlayer5tigerListJson/0/skills"), "");
    EXPECT_EQ(revenge.text("/vsPlayer5tigerListJson/1/skills"), "青龙斩");
    for (const auto& [member, value] :
         {std::pair{"standNum", 3}, {"hp", 1680}, {"att", 240}, {"def", 184}, {"attSpeed", 48}, {"isJunshi", 1}}) {
        EXPECT_EQ(revenge.integer(std::string(Units) + "/1/" + member), value);
    }

    // A result with an empty line-up still counts and is reported to the defender, but the two
    // units sent before stay in place.
    report(liu_, cao_, false, 2, lineUp(""));
    EXPECT_EQ(mailOf(cao_).integer("/arenaVsMailListJson/0/type"), 21);
    EXPECT_EQ(find(cao_, 1, liu_).size(Units), 2) << "an empty line-up replaced the standing one";
}

TEST_F(ArenaTest, RandomMatchesAreWithOthersNearInLevel) {
    report(liu_, cao_, true, 1);
    // The line-up of level 20 is within reach of a player five levels away, but not of one six
    // levels away.
    EXPECT_TRUE(opponentsMet(cao_, 25).contains(liu_));
    EXPECT_FALSE(opponentsMet(cao_, 26).contains(liu_));
    // He meets neither himself nor the other player, who has not sent a line-up. That leaves the
    // computer's teams.
    EXPECT_THAT(opponentsMet(liu_, 20), testing::Each(testing::Not(testing::AnyOf(liu_, cao_))));
    EXPECT_TRUE(find(liu_, 20, cao_).refused()) << "he has no line-up";
}

TEST_F(ArenaTest, AResultSentAgainCountsOnceAndReportsAreBounded) {
    // The repeated report gets the same answer of 5, so a device that lost the first reply sees
    // the right figure, but the balance does not grow to 10.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(report(liu_, cao_, true, 1).integer("/showAddMana"), 5);
    EXPECT_EQ(prestigeOf(liu_), 5);
    EXPECT_EQ(mailOf(cao_).size("/arenaVsMailListJson"), 1);

    // Together with the first this makes 29 results, of which the mailbox keeps 20 reports. The
    // three system mails are counted apart and must not be pushed out.
    for (int seq = 2; seq < 30; ++seq) report(liu_, cao_, true, seq);
    EXPECT_EQ(mailOf(cao_).size("/arenaVsMailListJson"), 20);
    EXPECT_EQ(mailOf(cao_).size("/sysMailListJson"), 3);
}

TEST_F(ArenaTest, TheComputerStrikesBackAndCanBeAvenged) {
    const Reply match = find(liu_, 20);
    const std::string computer = to_string(match.integer("/vsPlayerUserId"));
    // Three defeats by the same team bring a single report, not three.
    for (int seq = 0; seq < 3; ++seq) report(liu_, computer, false, seq);

    const Reply mail = mailOf(liu_);
    ASSERT_EQ(mail.size("/arenaVsMailListJson"), 1);
    EXPECT_EQ(mail.integer("/arenaVsMailListJson/0/type"), 22);
    // The player asks at level 30 but meets the team at 20, the level of the fight he avenges.
    const Reply revenge = find(liu_, 30, to_string(mail.integer("/arenaVsMailListJson/0/vsUserId")));
    EXPECT_EQ(revenge.text("/vsPlayerName"), match.text("/vsPlayerName"));
    EXPECT_EQ(revenge.integer("/vsPlayerLevel"), 20);
}

TEST_F(ArenaTest, BadResultsAreRefused) {
    // Among these are text that is not JSON, a list without its object, units that are no proper
    // objects, places outside the line-up, one place taken twice, a number sent as text, signs not
    // allowed in skills, and brackets nested thousands deep.
    for (const std::string& json :
         {std::string("junk"), std::string("[") + unit(0) + "]", lineUp("1"), lineUp("{}"), lineUp(unit(5)),
          lineUp(unit(-1)), lineUp(unit(1) + "," + unit(1)), lineUp(unit(0, R"("hp":"1",)")),
          lineUp(unit(0, R"("skills":"a:1",)")), lineUp(unit(0, R"("skills":"\u0000",)")), std::string(8000, '[')}) {
        EXPECT_TRUE(report(liu_, cao_, true, 1, json).refused()) << json.substr(0, 80);
    }
    // He cannot fight himself, nor an id that stands for no opponent.
    for (const std::string& opponent : {liu_, std::string("-1"), std::string("2000000199")}) {
        EXPECT_TRUE(report(liu_, opponent, true, 1).refused()) << opponent;
    }
    // A refused result must leave no trace, neither prestige for the sender nor mail for the
    // other.
    EXPECT_EQ(prestigeOf(liu_), 0);
    EXPECT_EQ(mailOf(cao_).size("/arenaVsMailListJson"), 0);
}

}  // namespace
}  // namespace server::test
