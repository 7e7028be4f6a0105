// The stored line-ups: the player's team for each mode, and the two sides of the next battle.
#pragma once

#include <string>

#include "framework/StoredKey.h"

inline constexpr int LineUpSize = 5;

/// The modes that have a team of their own.
namespace teammode {
inline constexpr char Campaign[] = "ATT_FB";
inline constexpr char MoneyTree[] = "ATT_YQS";
inline constexpr char Tower[] = "ATT_SLT";
inline constexpr char Arena[] = "ATT_LT";
}  // namespace teammode

/// The role battle string at a position of the next battle; empty for no unit.
StoredKey<std::string> ownUnitKey(int position);
StoredKey<std::string> enemyUnitKey(int position);

/// The ObjectID of the hero at a position of a mode's team, and of its strategist (军师); 0 for none.
StoredKey<int> teamMemberKey(const std::string& mode, int position);
StoredKey<int> teamStrategistKey(const std::string& mode);

/// Fills the player's side of the next battle from a mode's team, with the heroes' present stats. Returns how many
/// heroes stand in it.
int fieldTeam(const std::string& mode);
