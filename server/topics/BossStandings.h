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

/// From the start of one fight to the start of the next, so that abandoning one gains nothing.
constexpr int BossCooldownSeconds = 120;

/// A player's fight against the boss: what a team of the level deals and how long it lasts, casting nothing.
struct BossFight {
    int level;
    std::int64_t damage;
    int seconds;
};
BossFight bossFightAt(int level);
/// How many fights a player of the level begins in a round who begins one whenever he can.
int fightsPerRound(int level);

/// The strikes of the round that `now` lies in, oldest first: the people's fights, and those of the computer's teams.
/// Every asker sees the same: the teams are of the levels of the server's best players, and each deals less in a round
/// than a player of its level who fights at every cooldown. What a team deals is settled when the round is first asked
/// about, from the fights before it, and stored with the round, so the teams' totals only grow while it runs, across a
/// restart too.
/// Of the people, only those who are listed (Rankings.h) count, and the viewer.
std::vector<Strike> strikesSoFar(Database& database, std::int64_t now, int viewer);

/// One entry to a player, with all their damage, the greatest first.
std::vector<Strike> standingsOf(const std::vector<Strike>& strikes);

}  // namespace server
