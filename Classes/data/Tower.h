// The trial towers (shilian ta, SLT): their tables, the player's progress, and what the tower screen tells its battle.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GiveInfo.h"
#include "data/LineUp.h"
#include "framework/StoredKey.h"
#include "items/SweepPanel.h"

class TableRow;

namespace tower {

struct Chest {
    /// Reads "5/元宝x100". Nothing for a text that lacks a piece.
    static std::optional<Chest> parse(std::string_view text);

    int floorsNeeded = 0;
    std::string rewardText;
    GiveInfo reward;
};

inline constexpr int ChestCount = 3;

struct Tower {
    static Tower read(TableRow& row);

    int openLevel = 0;
    int floorCount = 0;
    std::string name;
    std::string floorTable;
    std::string desc;
    std::string picture;
    std::array<std::optional<Chest>, ChestCount> chests;
};

/// A floor (ceng). Its index counts from 0, its number from 1.
struct Floor {
    static Floor read(TableRow& row);

    std::array<std::string, LineUpSize> roles;  ///< Role battle strings.
    std::string rewards;                        ///< A give string, drawn from once.
    std::string rewardIcons;
    /// What it costs to heal the survivors after this floor.
    int silverToHeal = 0;
    int ingotsToHeal = 0;
};

const std::vector<Tower>& towers();
/// Null when the table has no such row.
const Floor* findFloor(const std::string& floorTable, int index);

/// The most floors ever cleared in a tower, which is also the index of the highest that is open.
StoredKey<int> clearedKey(int tower);
/// Whether a tower's chest, counted from 1, has been claimed.
StoredKey<bool> chestKey(int tower, int number);
/// How full the progress bar is: entirely so once the top floor is open.
int progressPercent(int cleared, int floorCount);

// The challenge that was started last.
inline const StoredKey<std::string> Name{"_nowTaName"};
inline const StoredKey<int> Index{"_nowTaIndex"};
inline const StoredKey<int> FloorIndex{"_nowCengIndex"};
inline const StoredKey<int> FloorCount{"_MaxCeng"};
inline const StoredKey<std::string> FloorTable{"_SrcPath"};
/// The lowest floor for which this challenge has still to pay.
inline const StoredKey<int> FirstUnpaidFloor{"_SLTCengIndex_Start"};

/// Stores the rewards of every floor of a tower, for sweeps and battles to draw from.
void storeRewards(const std::string& floorTable);
/// One draw for each floor from `first` up to, but without, `end`, tagged with the floor's index. A floor without
/// rewards has no line.
std::vector<SweepPanel::Line> drawRewards(int first, int end);

}  // namespace tower
