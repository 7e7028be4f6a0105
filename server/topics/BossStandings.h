// Who has struck the world boss in a round, and how hard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

class Database;

struct Strike {
    std::int64_t second;
    int player;
    std::string name;
    /// The boss screen shows heroes in place of head pictures.
    int heroId;
    int damage;
};

/// The strikes of the round that `now` lies in, oldest first: the people's fights, and those of the computer's teams.
/// The teams are of the given level, so that each player has rivals within reach. Of the people, only those who are
/// listed (Rankings.h) count, and the viewer.
std::vector<Strike> strikesSoFar(Database& database, std::int64_t now, int level, int viewer);

/// One entry to a player, with all their damage, the greatest first.
std::vector<Strike> standingsOf(const std::vector<Strike>& strikes);

}  // namespace server
