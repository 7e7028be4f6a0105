/*
 * Reads the areas from their table and works out what a run costs and earns, where each staked
 * token adds one more run's worth to both.
 */
#include "modes/Exploration.h"

#include "engine/base/Format.h"
#include "framework/Table.h"

namespace exploration {

Area Area::read(TableRow& row) {
    return {.index = row.integer("_sceneTypeIndex"),
            .name = row.text("_sceneName"),
            .costItem = row.text("_costDaoju"),
            .cost = row.integer("_costOne"),
            .openLevel = row.integer("_openLevel"),
            .battleChance = row.integer("_BattleGL"),
            .experience = row.integer("_EXP"),
            .foes = row.text("_turnMonsters"),
            .loot = row.text("_couldGets"),
            .lootIcons = row.text("_GQ_GetIcons"),
            .desc = row.text("_sceneDesc"),
            .picture = row.text("_imagePath")};
}

const std::vector<Area>& areas() {
    return table<Area>("WJ_TanSuo");
}

// With a cost of 5 and 2 tokens it asks for 5 * 3 = 15 of the area's item and the 2 tokens
// themselves. Without tokens there is no second line.
std::vector<GiveInfo> runCost(const Area& area, int tokens) {
    std::vector<GiveInfo> cost{{area.costItem, area.cost * (tokens + 1)}};
    if (tokens > 0) cost.emplace_back(item::GaleToken, tokens);
    return cost;
}

// For an area of 100 at level 20 with 2 tokens: (100 + 10 * 20) * 3 = 900.
int runExperience(const Area& area, int tokens, int playerLevel) {
    constexpr int PerLevel = 10;
    return (area.experience + PerLevel * playerLevel) * (tokens + 1);
}

StoredKey<int> chestsKey(int area) {
    return {engine::format("_baoxiangCount%d", area)};
}

}  // namespace exploration
