/*
 * Checks accounts, names and rankings through the server's own requests, restarting it where a
 * result has to come from the database. The fixture sends the summary of level and power by which
 * players are ranked, and splits a returned board into people and the computer's teams, because
 * those teams stand in the same lists and shift the places. Expected ranks are worked out by plain
 * counting and compared with the server's answers. One test also takes the database back to an
 * older layout to see it upgraded.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "server/topics/ComputerPlayers.h"
#include "tests/server/ServerFixture.h"

namespace server::test {
namespace {

// People and computer teams share one range of numbers, divided at this id.
bool isComputers(int id) {
    return id >= FirstComputerId;
}

class AccountsTest : public ServerFixture {
protected:
    Reply sendSummary(const std::string& id, int level, int power) const {
        return post("zv/saveUserInfoAction",
                    {{"userId", id}, {"userLevel", to_string(level)}, {"userBattleNum", to_string(power)}});
    }

    /// The people on a board, and the computer's teams apart.
    struct Board {
        std::vector<int> people;
        std::vector<int> teams;
        /// Of the computer's teams.
        std::vector<int> teamValues;
    };
    /// `value` names the score, which is left out when empty.
    Board boardOf(const Reply& board, const std::string& value = "") const {
        Board found;
        for (int i = 0; i < board.size("/userTopListJson"); ++i) {
            const std::string entry = "/userTopListJson/" + to_string(i);
            const int id = board.integer(entry + "/userId");
            (isComputers(id) ? found.teams : found.people).push_back(id);
            // The values keep the order of the board, so front() belongs to the highest team
            // listed and back() to the lowest.
            if (isComputers(id) && !value.empty()) found.teamValues.push_back(board.integer(entry + "/" + value));
        }
        return found;
    }
};

TEST_F(AccountsTest, ANameAndHeadComeBackAtTheNextLogin) {
    // A device without an account sends -1 and is given a new id.
    const Reply first = logIn("-1");
    EXPECT_EQ(first.text("/nickName"), "未命名");
    EXPECT_EQ(first.integer("/isStopPlay"), 0);
    const std::string id = to_string(first.integer("/userId"));
    EXPECT_NE(newPlayer(), id);

    // Blanks around the name are cut off, while the signs inside it, quotes and semicolon
    // included, must come through unchanged.
    EXPECT_EQ(rename(id, " 云&=%+ '\"; ", 3).text("/userName"), "云&=%+ '\";");
    // After a restart the name and head can come only from the database.
    restart();
    const Reply again = logIn(id);
    EXPECT_EQ(to_string(again.integer("/userId")), id);
    EXPECT_EQ(again.text("/nickName"), "云&=%+ '\";");
    EXPECT_EQ(again.integer("/iconId"), 3);
}

TEST_F(AccountsTest, AnIdFromElsewhereIsTakenIn) {
    // A positive id that this server has not given out is accepted as it stands, so the device
    // keeps its number.
    EXPECT_EQ(logIn("4242").integer("/userId"), 4242);
    EXPECT_TRUE(rename("4242", "远客").succeeded());
    for (const char* unusable : {"0", "-7", "2000000101"}) {
        const std::string id = to_string(logIn(unusable).integer("/userId"));
        EXPECT_NE(id, unusable);
        // The id given in exchange must be a working account, which a further request shows.
        EXPECT_TRUE(post("getSignGiftListAction", {{"userId", id}}).succeeded());
    }
}

TEST_F(AccountsTest, NameRules) {
    const std::string owner = newPlayer();
    const std::string other = newPlayer();
    EXPECT_TRUE(rename(owner, "Zhao").succeeded());
    // Keeping one's own name while changing the head does not count as taking a name that is in
    // use.
    EXPECT_TRUE(rename(owner, "Zhao", 1).succeeded());
    // In order: a taken name in other case, nothing, blanks, nine characters, a line break, a
    // character cut short in its bytes, an invisible space, the name of the unnamed, and one that
    // looks like a computer's team.
    for (const char* name :
         {"zHAO", "", "   ", "一二三四五六七八a", "a\nb", "\xE4\xB8", "a\u200B", "未命名", "电脑·桃园义士"}) {
        EXPECT_TRUE(rename(other, name).refused()) << name;
    }
    // Eight characters fit although they take 24 bytes, so the limit counts characters and not
    // bytes.
    EXPECT_TRUE(rename(other, "一二三四五六七八").succeeded());
}

TEST_F(AccountsTest, ASuggestedNameIsFreeToTake) {
    const auto suggestion = [&] {
        restart();  // The same seed draws the same name again.
        return post("name/getUserAutoNameAction", {{"userId", "0"}}).text("/autoName");
    };
    // The first round takes the suggested name. The second would draw the same one again, so the
    // server has to notice that it is taken and find another.
    for (int i = 0; i < 2; ++i) {
        const std::string name = suggestion();
        EXPECT_TRUE(rename(newPlayer(), name).succeeded()) << name;
    }
}

TEST_F(AccountsTest, TheSummaryIsNeverRefused) {
    const std::string id = newPlayer();
    EXPECT_TRUE(sendSummary(id, 5, 100).succeeded());
    // The request succeeds, but its values are dropped together: because of the power of -1 the
    // level stays at 5 and does not become 6.
    EXPECT_TRUE(sendSummary(id, 6, -1).succeeded());
    EXPECT_TRUE(sendSummary("-1", 9, 900).succeeded());
    EXPECT_TRUE(post("zv/saveUserInfoAction").succeeded());

    const Reply levels = post("zv/getUserLevelTopListAction", {{"userId", "-1"}});
    EXPECT_EQ(boardOf(levels, "userLevel").people, std::vector{std::stoi(id)});
    // An asker without an account has place 0.
    EXPECT_EQ(levels.integer("/mySortNum"), 0);
    EXPECT_EQ(post("zv/getUserLevelTopListAction", {{"userId", id}}).integer("/userJson/userLevel"), 5);
}

TEST_F(AccountsTest, AnAccountStaysOutOfTheRankingsUntilItHasPlayed) {
    const std::string idle = newPlayer();  // As a device makes one before it restores a save.
    const std::string summarised = newPlayer();
    sendSummary(summarised, 3, 50);
    // A name alone is enough to be listed, even if no summary was ever sent.
    const std::string named = newPlayer();
    rename(named, "子龙");
    // The level sent with a login does not put an account on the boards, so 4242 is missing from
    // them at first.
    post("loginAction", {{"userId", "4242"}, {"playerLevel", "30"}});
    const auto listed = [&](const char* action) {
        std::set<std::string> ids;
        for (const int id : boardOf(post(action, {{"userId", "-1"}})).people) ids.insert(to_string(id));
        return ids;
    };
    // The server's place counts the computer's teams too. Taking off those with a strictly higher
    // level leaves the place among people; teams of equal level are not taken off because the
    // asker stands before them.
    const auto levelRank = [&](const std::string& id) {
        const Reply board = post("zv/getUserLevelTopListAction", {{"userId", id}});
        const std::vector<int> teams = boardOf(board, "userLevel").teamValues;
        const int level = board.integer("/userJson/userLevel");
        return board.integer("/mySortNum") -
               std::count_if(teams.begin(), teams.end(), [&](int l) { return l > level; });
    };
    for (const char* action :
         {"zv/getUserBattleNumTopListAction", "zv/getUserLevelTopListAction", "getUserManaTopListAction"}) {
        EXPECT_EQ(listed(action), (std::set{summarised, named})) << action;
    }
    EXPECT_EQ(levelRank(named), 2) << "among the people";

    // Accounts from before there was a mark are judged by what they hold: a name, a level, power, prestige or a team.
    server_.reset();
    // Takes away what the older layout did not have. The version number set next makes the restart
    // upgrade the database again.
    select("ALTER TABLE players DROP COLUMN is_listed; DROP TABLE boss_rivals");
    select("PRAGMA user_version = 1");
    restart();
    EXPECT_EQ(listed("zv/getUserLevelTopListAction"), (std::set<std::string>{"4242", summarised, named}));
    // One place lower than before: 4242 is now listed for the level 30 from its login and stands
    // above, as does the summarised account of level 3.
    EXPECT_EQ(levelRank(named), 3);
    EXPECT_EQ(to_string(logIn(idle).integer("/userId")), idle);
}

TEST_F(AccountsTest, RanksAgreeWithPlainCountingAsScoresMove) {
    // Ties, and values on either side of each byte's edge.
    const int powers[] = {0, 1, 255, 256, 257, 511, 65'535, 65'536, 70'000, 16'777'215, 16'777'216, 2'147'483'647};
    // A fixed seed gives the same scores in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::map<std::string, int> powerOf;
    for (int i = 0; i < 40; ++i) powerOf[newPlayer()] = 0;
    // Scores go down as well as up from one round to the next, so a ranking that failed to take
    // back an old score would drift from the plain count.
    for (int round = 0; round < 3; ++round) {
        for (auto& [id, power] : powerOf) sendSummary(id, 1, power = powers[random() % std::size(powers)]);
    }
    // The computer's teams stand among them; each asker comes first among equals.
    std::vector<int> sorted =
        boardOf(post("zv/getUserBattleNumTopListAction", {{"userId", "-1"}}), "userBattleNum").teamValues;
    ASSERT_EQ(sorted.size(), ComputerTeamCount);
    for (const auto& entry : powerOf) sorted.push_back(entry.second);
    // Sorting through reverse iterators puts the highest score first.
    std::sort(sorted.rbegin(), sorted.rend());

    for (const auto& [id, power] : powerOf) {
        const Reply board = post("zv/getUserBattleNumTopListAction", {{"userId", id}});
        // The first equal score decides the place. With 70000, 70000 and 257 on top, both players
        // with 70000 are told 1 and the one with 257 is told 3.
        const int rank = static_cast<int>(std::find(sorted.begin(), sorted.end(), power) - sorted.begin()) + 1;
        EXPECT_EQ(board.integer("/mySortNum"), rank);
        EXPECT_EQ(board.integer("/userJson/userBattleNum"), power);
        ASSERT_EQ(board.size("/userTopListJson"), 30);
        for (int row = 0; row < 30; ++row) {
            const std::string entry = "/userTopListJson/" + to_string(row);
            EXPECT_EQ(board.integer(entry + "/userBattleNum"), sorted[row]);
            // The asker must stand in the row of his place and in no other; if his place is beyond
            // 30, he is not in the list at all.
            EXPECT_EQ(to_string(board.integer(entry + "/userId")) == id, row + 1 == rank);
        }
    }
}

TEST_F(AccountsTest, TheComputersTeamsStandOnTheBoardsAroundTheBestPlayerAndCanBeFought) {
    const std::string lone = newPlayer();
    sendSummary(lone, 45, 60'000);
    const Reply levels = post("zv/getUserLevelTopListAction", {{"userId", lone}});
    const std::vector<int> teamLevels = boardOf(levels, "userLevel").teamValues;
    ASSERT_EQ(teamLevels.size(), ComputerTeamCount);
    // The teams have to surround the player, so that he finds someone above him and someone below.
    EXPECT_GT(teamLevels.front(), 45);
    EXPECT_LT(teamLevels.back(), 45);
    // Fifth, because four of the teams stand above level 45.
    EXPECT_EQ(levels.integer("/mySortNum"), 5);

    for (const char* action : {"zv/getUserBattleNumTopListAction", "getUserManaTopListAction"}) {
        const Reply board = post(action, {{"userId", lone}});
        for (int i = 0; i < board.size("/userTopListJson"); ++i) {
            const std::string entry = "/userTopListJson/" + to_string(i);
            const int id = board.integer(entry + "/userId");
            if (!isComputers(id)) continue;
            // The arena knows each of them by the same id and name.
            const Reply match = post("zv/getUserArenaVsInfoAction",
                                     {{"userId", lone}, {"playerLevel", "45"}, {"vsUserId", to_string(id)}});
            EXPECT_EQ(match.text("/vsPlayerName"), board.text(entry + "/name")) << action;
            EXPECT_EQ(match.integer("/vsPlayerIconId"), board.integer(entry + "/iconId"));
        }
    }

    // They follow the best player up.
    sendSummary(lone, 55, 60'000);
    // With the best player at 55 the highest team stands at 60, so there is still someone to
    // overtake.
    EXPECT_EQ(boardOf(post("zv/getUserLevelTopListAction", {{"userId", lone}}), "userLevel").teamValues.front(), 60);
}

}  // namespace
}  // namespace server::test
