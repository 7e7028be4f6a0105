// The opponents that the server makes up, so that a lone player always has somebody to fight.
#pragma once

#include <optional>
#include <string_view>

#include "server/topics/Accounts.h"
#include "server/topics/LineUp.h"

namespace server {

/// Ids from here on are the computer's. Such an id spells out a level and a team, so nothing about them is stored.
constexpr int FirstComputerId = 2'000'000'000;

/// Every computer player's name begins with this, and no person's may.
constexpr std::string_view ComputerMark = "电脑·";

constexpr int ComputerTeamCount = 8;

/// Somebody who can be fought.
struct Opponent {
    Player player;
    int level = 1;
    LineUp lineUp;
};

/// The level is brought into range; `team` is below ComputerTeamCount.
Opponent computerPlayer(int level, int team);
std::optional<Opponent> findComputerPlayer(int id);

/// The hero who stands for a head picture where the game wants a hero.
int heroOfHead(int icon);

}  // namespace server
