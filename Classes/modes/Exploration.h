// The areas of exploration (tansuo), what a run through one costs and yields, and what is stored of it.
#pragma once

#include <string>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/StoredKey.h"
#include "items/ItemNames.h"

class TableRow;

namespace exploration {

struct Area {
    static Area read(TableRow& row);

    int index = 0;
    std::string name;
    std::string costItem = item::Stamina;
    int cost = 0;
    int openLevel = 0;
    int battleChance = 0;  ///< In percent.
    int experience = 0;
    std::string foes;  ///< Catalogue names, joined by ",".
    std::string loot;  ///< A give string, drawn from once for each chest.
    std::string lootIcons;
    std::string desc;
    std::string picture;
};

const std::vector<Area>& areas();

/// Each gale token that is staked makes the run count once more: in cost, experience and chests.
std::vector<GiveInfo> runCost(const Area& area, int tokens);
int runExperience(const Area& area, int tokens, int playerLevel);

/// The unopened chests (baoxiang) of an area.
StoredKey<int> chestsKey(int area);
/// The counter of runs that were paid for.
inline constexpr char RunsMade[] = "探索次数";

// The run that a battle has interrupted.
inline const StoredKey<bool> InterruptedAuto{"_TanSuo_isAuto"};
inline const StoredKey<int> InterruptedArea{"_TanSuo_sceneTypeIndex"};
inline const StoredKey<int> InterruptedTokens{"_TanSuo_userDaojuCount"};
inline const StoredKey<int> InterruptedRun{"_TanSuo_nowTurn"};

}  // namespace exploration
