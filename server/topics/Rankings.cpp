/*
 * Keeps each player's score on the three boards, and works out ranks and top lists from them.
 * Beside the scores stands a table of tallies, which must count the scores of listed players and
 * no others: listing a player enters all of their scores, and later changes move them from one
 * tally to another. A ranking adds the people above the asker to the computer's teams above, then
 * merges both into one list.
 */
#include "server/topics/Rankings.h"

#include <algorithm>
#include <array>

#include "server/core/Call.h"
#include "server/topics/Accounts.h"
#include "server/topics/ComputerStandings.h"

namespace server {
namespace {

constexpr int ListLength = 30;
// Indexed by the number of the Board, so the order must match the enum.
constexpr std::array ValueNames{"userBattleNum", "userLevel", "mana"};

// SQLite counts rows by walking them, which would make a rank cost as much as there are players above it. So scores are
// tallied by their leading one, two, three and four bytes, and a rank is the sum of four runs of at most 255 tallies.
constexpr std::array Shifts{24, 16, 8, 0};

// Adds change to the number of players whose value, shifted right, gives the same prefix. A value
// of 1000 has the prefixes 0, 0, 3 and 1000. A tally that falls to zero is deleted, so that the
// sums walk only prefixes in use.
void tally(Database& database, Board board, int shift, int value, int change) {
    const int key = static_cast<int>(board);
    const auto players = database.number(
        "INSERT INTO score_counts VALUES (?, ?, ?, ?4) ON CONFLICT DO UPDATE SET players = players + ?4 RETURNING "
        "players",
        key, shift, value >> shift, change);
    if (players == 0) {
        database.run("DELETE FROM score_counts WHERE board = ? AND shift = ? AND prefix = ?", key, shift,
                     value >> shift);
    }
}

// At each shift this counts the prefixes that are greater but agree in all higher bytes, so no
// score is counted twice. For 1000 the shift of 8 takes prefixes 4 to 255, which are the scores
// from 1024 to 65535, and the shift of 0 takes 1001 to 1023.
std::int64_t countAbove(Database& database, Board board, int value) {
    std::int64_t count = 0;
    for (const int shift : Shifts) {
        count += database
                     .number(
                         "SELECT sum(players) FROM score_counts WHERE board = ? AND shift = ? AND prefix > ?3"
                         " AND prefix <= (?3 | 255)",
                         static_cast<int>(board), shift, value >> shift)
                     .value_or(0);
    }
    return count;
}

// Empty when there is no score yet, which setScore must tell from a score of 0: only a stored
// score can have a tally to take back.
std::optional<std::int64_t> findScore(Database& database, int player, Board board) {
    return database.number("SELECT value FROM scores WHERE player = ? AND board = ?", player, static_cast<int>(board));
}

void writeEntry(JsonObject& entry, const Player& player, Board board, int value) {
    entry.add("userId", player.id)
        .add("name", player.name)
        .add("iconId", player.icon)
        .add("winNum", player.wins)
        .add("lostNum", player.losses)
        .add(ValueNames[static_cast<int>(board)], value);
}

}  // namespace

int scoreOf(Database& database, int player, Board board) {
    return static_cast<int>(findScore(database, player, board).value_or(0));
}

bool isListed(Database& database, int player) {
    return database.number("SELECT is_listed FROM players WHERE id = ?", player).value_or(0) != 0;
}

void listPlayer(Database& database, int player) {
    // The update changes a row only the first time, so a repeated call cannot tally the same
    // scores twice.
    if (database.run("UPDATE players SET is_listed = 1 WHERE id = ? AND NOT is_listed", player) == 0) return;
    Rows score = database.query("SELECT board, value FROM scores WHERE player = ?", player);
    while (score.next()) {
        for (const int shift : Shifts)
            tally(database, static_cast<Board>(score.integer(0)), shift, score.integer(1), +1);
    }
}

void setScore(Database& database, int player, Board board, int value) {
    const auto before = findScore(database, player, board);
    // An absent score equals no value, so a first score of 0 is still stored.
    if (before == value) return;
    database.run("REPLACE INTO scores (player, board, value) VALUES (?, ?, ?)", player, static_cast<int>(board), value);
    if (!isListed(database, player)) return;
    for (const int shift : Shifts) {
        // An unchanged prefix would only lose one and gain one. From 1000 to 1010 only the last
        // shift differs, since both give 3 at a shift of 8.
        if (before && *before >> shift == value >> shift) continue;
        if (before) tally(database, board, shift, static_cast<int>(*before), -1);
        tally(database, board, shift, value, +1);
    }
}

void addPrestige(Database& database, int player, int prestige) {
    const int before = scoreOf(database, player, Board::Prestige);
    // Caps the total at MaxInt by comparing with the room left, as the plain sum could overflow.
    setScore(database, player, Board::Prestige, before + std::min(prestige, MaxInt - before));
}

/// The asker comes first among equals, so that their row in the list bears the rank that they are told. Somebody
/// without an account sees the list, and has rank 0. Of the others, only those who are listed count.
void showRanking(Call& call, Board board) {
    const int id = call.values.integer("userId");
    const auto asker = findPlayer(call.database, id);
    const int score = scoreOf(call.database, id, board);
    const std::vector<Standing> computer = computerStandings(call.database, board);
    const auto computerAbove =
        std::count_if(computer.begin(), computer.end(), [score](const Standing& team) { return team.value > score; });
    const std::int64_t rank = asker ? countAbove(call.database, board, score) + computerAbove + 1 : 0;
    const auto writeAsker = [&] { writeEntry(call.data, asker.value_or(Player{id}), board, score); };

    call.data.add("mySortNum", rank).addObject("userJson", writeAsker).addArray("userTopListJson", [&] {
        // The asker is left out here because the loop below writes them at their rank, and would
        // otherwise show them twice.
        Rows other = call.database.query(
            "SELECT id, name, icon, wins, losses, value FROM scores JOIN players ON id = player"
            " WHERE board = ? AND player != ? AND is_listed ORDER BY value DESC, player",
            static_cast<int>(board), id);
        // People and the computer's teams, merged by score; a person comes first among equals.
        bool hasPerson = other.next();
        auto team = computer.begin();
        for (int place = 1; place <= ListLength; ++place) {
            // Exactly rank - 1 entries score higher, so they have filled the places before this
            // one. Places start at 1, so a rank of 0 never matches, and a rank past 30 leaves the
            // asker out of the list.
            if (place == rank) {
                call.data.addElement(writeAsker);
                continue;
            }
            const bool isPersonNext = hasPerson && (team == computer.end() || other.integer(5) >= team->value);
            if (isPersonNext) {
                call.data.addElement([&] { writeEntry(call.data, playerFrom(other), board, other.integer(5)); });
                hasPerson = other.next();
            } else if (team != computer.end()) {
                call.data.addElement([&] { writeEntry(call.data, team->player, board, team->value); });
                ++team;
            } else {
                break;
            }
        }
    });
}

}  // namespace server
