#include "server/topics/ComputerStandings.h"

#include <algorithm>
#include <array>

#include "server/core/Database.h"
#include "server/topics/ComputerPlayers.h"

namespace server {
namespace {

/// Levels above and below the best player's, one to a team, within the game's levels.
constexpr int HighestLevel = 60;
constexpr std::array<int, ComputerTeamCount> LevelSteps{8, 5, 3, 1, -1, -3, -6, -10};

/// The arena opens at this level, and a player wins about this much prestige in it at each level after.
constexpr int ArenaLevel = 10;
constexpr int PrestigePerLevel = 25;

int bestListedLevel(Database& database) {
    // Down the index of scores, to the first that counts.
    return static_cast<int>(database
                                .number("SELECT value FROM scores JOIN players ON id = player"
                                        " WHERE board = ? AND is_listed ORDER BY value DESC LIMIT 1",
                                        static_cast<int>(Board::Level))
                                .value_or(1));
}

int valueOf(const Opponent& team, Board board) {
    switch (board) {
        case Board::Power: return powerOf(team.lineUp);
        case Board::Level: return team.level;
        case Board::Prestige: return std::max(0, team.level - ArenaLevel + 1) * PrestigePerLevel;
    }
    return 0;
}

}  // namespace

int powerOf(const LineUp& lineUp) {
    double power = 0;
    for (const Unit& unit : lineUp) power += unit.hp / 7.0 + unit.attack + unit.defence * 1.3 + unit.speed * 5.0;
    return static_cast<int>(power);
}

std::vector<Standing> computerStandings(Database& database, Board board) {
    const int best = bestListedLevel(database);
    std::vector<Standing> standings;
    for (int team = 0; team < ComputerTeamCount; ++team) {
        // computerPlayer raises a level below the first.
        const Opponent opponent = computerPlayer(std::min(best + LevelSteps[team], HighestLevel), team);
        standings.push_back({opponent.player, valueOf(opponent, board)});
    }
    std::stable_sort(standings.begin(), standings.end(),
                     [](const Standing& a, const Standing& b) { return a.value > b.value; });
    return standings;
}

}  // namespace server
