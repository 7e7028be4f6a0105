/*
 * Reads tower and floor rows from their tables and keeps rewards and progress under keys built
 * from indexes. A floor table is reached through the name in its tower's row. The reward keys act
 * as a channel: storeRewards copies a tower's give strings into the store, and drawRewards later
 * draws from there without knowing the tower, so storing has to come first.
 */
#include "data/Tower.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/GiveTool.h"

namespace tower {
namespace {

// The key holds the floor but no tower, so storing another tower's rewards overwrites these.
StoredKey<std::string> rewardsKey(int floor) {
    return {engine::format("SLT_couldGets_%d", floor)};
}

}  // namespace

std::optional<Chest> Chest::parse(std::string_view text) {
    const std::vector<std::string> pieces = splitByString(text, "/");
    if (pieces.size() < 2) return std::nullopt;
    const std::vector<std::string> reward = splitByString(pieces[1], "x");
    // A reward without a name, or with a count of 0 or less, gives no chest.
    if (reward.size() < 2 || reward[0].empty() || getInt(reward[1]) <= 0) return std::nullopt;
    return Chest{getInt(pieces[0]), pieces[1], {reward[0], getInt(reward[1])}};
}

Tower Tower::read(TableRow& row) {
    Tower tower{.openLevel = row.integer("_OpenLevel"),
                .floorCount = row.integer("_MaxCeng"),
                .name = row.text("_Name"),
                .floorTable = row.text("_SrcPath"),
                .desc = row.text("_Desc"),
                .picture = row.text("_Image")};
    if (tower.floorCount < 1) row.reject("_MaxCeng", "a tower needs a floor");
    for (int i = 0; i < ChestCount; ++i) tower.chests[i] = Chest::parse(row.text(engine::format("_Baoxiang%d", i + 1)));
    return tower;
}

Floor Floor::read(TableRow& row) {
    Floor floor{.rewards = row.text("_couldGets"),
                .rewardIcons = row.text("_getIcons"),
                .silverToHeal = row.integer("_resetYinbi"),
                .ingotsToHeal = row.integer("_resetYunBao")};
    for (int slot = 0; slot < LineUpSize; ++slot) floor.roles[slot] = row.text(engine::format("Role%d", slot + 1));
    return floor;
}

const std::vector<Tower>& towers() {
    return table<Tower>("SLT_Set");
}

const Floor* findFloor(const std::string& floorTable, int index) {
    if (!tableExists(floorTable)) return nullptr;
    const std::vector<Floor>& floors = table<Floor>(floorTable);
    return index >= 0 && index < std::ssize(floors) ? &floors[index] : nullptr;
}

StoredKey<int> clearedKey(int tower) {
    return {engine::format("passSLT%dCeng", tower)};
}

StoredKey<bool> chestKey(int tower, int number) {
    return {engine::format("SLT_BXOPEN_%d_%d", tower, number)};
}

int progressPercent(int cleared, int floorCount) {
    const int steps = std::max(floorCount - 1, 1);
    // A tower of 5 floors has 4 steps, so 3 cleared floors give 3 * 100 / 4 = 75; the clamp keeps
    // a fifth cleared floor at 100.
    return std::clamp(cleared, 0, steps) * 100 / steps;
}

void storeRewards(const std::string& floorTable) {
    const SaveBatch together;
    // Rows are taken from 0 until findFloor returns null, which ends the loop at once for a table
    // that does not exist.
    for (int index = 0; const Floor* floor = findFloor(floorTable, index); ++index) {
        rewardsKey(index).set(floor->rewards);
    }
}

std::vector<SweepPanel::Line> drawRewards(int first, int end) {
    std::vector<SweepPanel::Line> lines;
    for (int floor = first; floor < end; ++floor) {
        for (const GiveInfo& reward : GiveTool::getGivesByStrAndCount(rewardsKey(floor).get(), 1)) {
            lines.push_back({engine::format("第%d层", floor + 1), reward, floor});
        }
    }
    return lines;
}

}  // namespace tower
