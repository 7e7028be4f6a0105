/*
 * Finds a player an opponent, and later settles the fight whose outcome the game reports.
 * `findOpponent` answers with the stored line-up of a person or that of a computer player.
 * `saveArenaResult` stores the line-up uploaded with a result, and this is what later searches
 * offer to others, so a person can be met only once they have uploaded one that is not empty. The
 * same `arena` row keeps the last result, by which a repeated upload is told from a new fight.
 */
#include "server/topics/Arena.h"

#include <string>
#include <vector>

#include "server/core/Call.h"
#include "server/topics/Accounts.h"
#include "server/topics/ComputerPlayers.h"
#include "server/topics/LineUp.h"
#include "server/topics/Mail.h"
#include "server/topics/Rankings.h"

namespace server {
namespace {

/// A random match is with somebody at most this many levels away.
constexpr int LevelReach = 5;
/// The computer strikes back after one fight in this many, so that a lone player gets battle reports too.
constexpr int FightsPerCounterattack = 3;

// The points go only into the reply, while the prestige is also passed to `addPrestige`.
struct Award {
    int points;
    int prestige;
};
constexpr Award WinAward{10, 5};
constexpr Award LossAward{2, 1};

constexpr const char* UnknownOpponent = "找不到这位对手";

// `lineUp` goes into the reply as it stands, so it must already be a JSON array, as `writeLineUp`
// makes it.
void writeOpponent(Call& call, const Player& player, int level, std::string_view lineUp) {
    call.data.add("vsPlayerUserId", player.id)
        .add("vsPlayerName", player.name)
        .add("vsPlayerLevel", level)
        .add("vsPlayerIconId", player.icon)
        .addWrittenArray("vsPlayer5tigerListJson", lineUp);
}

/// Any person within reach is as likely as the next, and the computer has one share beside theirs.
int drawOpponent(const Call& call, int player, int level) {
    std::vector<int> people;
    Rows row = call.database.query(
        "SELECT player FROM arena JOIN players ON id = player"
        " WHERE line_up IS NOT NULL AND level BETWEEN ? AND ? AND player != ? AND is_listed",
        level - LevelReach, level + LevelReach, player);
    while (row.next()) people.push_back(row.integer(0));
    // One share more than there are people: with three, shares 0 to 2 pick a person and 3 the
    // computer. With nobody in reach, the only share is the computer's.
    const std::size_t share = call.randomBelow(people.size() + 1);
    return share < people.size() ? people[share] : computerPlayer(level, call.randomBelow(ComputerTeamCount)).player.id;
}

/// Notes the player's line-up and result. False when it is the same result as the last, sent again.
bool noteResult(const Call& call, int player, int opponent, bool won) {
    const auto lineUp = parseUploadedLineUp(call.values.decoded("user5tigerListJson"));
    if (!lineUp) Values::refuse("user5tigerListJson");
    if (!lineUp->empty()) listPlayer(call.database, player);
    // The text joins the sequence number, the outcome and the opponent, as in "7 beat 10000001",
    // so a second win over the same opponent counts as new when its number differs.
    const std::string result =
        std::to_string(call.values.integer("seq")) + (won ? " beat " : " lost to ") + std::to_string(opponent);
    // Fighting with nobody leaves the earlier line-up standing.
    return call.database.run(
               "INSERT INTO arena (player, level, line_up, last_result) VALUES (?, ?2, nullif(?3, '[]'), ?4) ON "
               "CONFLICT DO UPDATE"
               " SET level = ?2, line_up = coalesce(excluded.line_up, line_up), last_result = ?4 WHERE last_result != "
               "?4",
               player, call.values.integer("playerLevel", 0, MaxLevel), writeLineUp(*lineUp), result) > 0;
}

}  // namespace

void findOpponent(Call& call) {
    const int player = caller(call).id;
    const int level = call.values.integer("playerLevel", 0, MaxLevel);
    const int wanted = call.values.integer("vsUserId");
    // A `vsUserId` of 0 asks for a random match; any other value names the opponent wanted.
    const int id = wanted == 0 ? drawOpponent(call, player, level) : wanted;

    if (const auto computer = findComputerPlayer(id)) {
        return writeOpponent(call, computer->player, computer->level, writeLineUp(computer->lineUp));
    }
    // The first five columns stand in the order that `playerFrom` reads, with the level and the
    // line-up behind them.
    Rows row = call.database.query(
        "SELECT id, name, icon, wins, losses, level, line_up FROM players JOIN arena ON player = id"
        " WHERE id = ? AND line_up IS NOT NULL",
        id);
    if (id == player || !row.next()) throw Refusal(UnknownOpponent);
    writeOpponent(call, playerFrom(row), row.integer(5), row.text(6));
}

void saveArenaResult(Call& call) {
    const Player player = caller(call);
    const bool won = call.values.flag("isWin");
    const int opponent = call.values.integer("vsUserId");
    const auto computer = findComputerPlayer(opponent);
    // The opponent is checked before anything is written, as the result and the report both refer
    // to them.
    if (opponent == player.id || (!computer && !findPlayer(call.database, opponent))) throw Refusal(UnknownOpponent);

    const Award award = won ? WinAward : LossAward;
    // The award goes into the reply before the result is noted, so that a result sent again gets
    // the same answer, though the tally, the prestige and the reports change only the first time.
    call.data.add("showAddJifen", award.points).add("showAddMana", award.prestige);
    if (!noteResult(call, player.id, opponent, won)) return;

    call.database.run("UPDATE players SET wins = wins + ?, losses = losses + ? WHERE id = ?", won, !won, player.id);
    addPrestige(call.database, player.id, award.prestige);
    // `player` was read before the tally was raised, so the 1 below counts this fight: after two
    // earlier ones, 2 + 1 = 3 brings a counterattack. In both calls the flag tells how the fighter
    // passed just before it fared, hence `!won` for the computer.
    if (!computer) {
        sendBattleReport(call, opponent, player, won);
    } else if ((player.wins + player.losses + 1) % FightsPerCounterattack == 0) {
        sendBattleReport(call, player.id, computer->player, !won);
    }
}

}  // namespace server
