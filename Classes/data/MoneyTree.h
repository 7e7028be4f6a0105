// The money tree (yaoqianshu, YQS), which is the daily (richang, RC) dungeon: its levels and what a fight pays.
#pragma once

#include <string>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/StoredKey.h"

class TableRow;

namespace moneytree {

/// The level in the middle of the carousel, and the one that the battle fights.
inline const StoredKey<int> ChosenLevel{"rcChooseIndex"};
/// How many levels are beaten, which is also the index of the last one that is open.
inline const StoredKey<int> LevelsBeaten{"FB_YQS_Set_passIndex"};

struct Level {
    static Level read(TableRow& row);

    std::string title;  ///< Its lines are joined by ",".
    std::string lockedText;
    std::string enemy;    ///< The catalogue item whose body is shown.
    std::string rewards;  ///< A give string.
    std::string battleScene;
    std::string unit;  ///< A role battle string.
    std::string background;
};

const std::vector<Level>& levels();

/// Counts a challenge or a sweep against today's limit. False when there is none left.
bool spendRun();

/// The share of the rewards that the damage is of the tree's hit points, rounded down and at most all of them.
std::vector<GiveInfo> payout(std::vector<GiveInfo> rewards, int damage, int hitPoints);

}  // namespace moneytree
