// Where the computer's teams stand on the leaderboards, among the people whom they fight in the arena and at the boss.
#pragma once

#include <vector>

#include "server/topics/Accounts.h"
#include "server/topics/LineUp.h"
#include "server/topics/Rankings.h"

namespace server {

struct Standing {
    Player player;
    int value = 0;
};

/// One entry for each of the computer's teams, the highest first. The teams stand on a ladder of levels around the best
/// listed player's, so that a lone player finds some ahead of him and some behind, and a server of strong players
/// strong rivals; each team's power is that of its line-up at its level, and its prestige what a player of that level
/// has won in the arena. Nothing of it is stored: it follows the people.
std::vector<Standing> computerStandings(Database& database, Board board);

/// The power of a line-up as the game scores it: each unit's HP / 7 + attack + defence * 1.3 + speed * 5.
int powerOf(const LineUp& lineUp);

}  // namespace server
