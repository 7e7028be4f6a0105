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
/// The main city's: no battle follows, and only presets are edited.
inline constexpr char PresetsOnly[] = "ATT_DW";
}  // namespace teammode

/// The mode whose team the line-up screen edits.
inline const StoredKey<std::string> NowAttType{"NowAttType"};

/// The role battle string at a position of the next battle; empty for no unit.
StoredKey<std::string> ownUnitKey(int position);
StoredKey<std::string> enemyUnitKey(int position);

/// The ObjectID of the hero at a position of a mode's team, and of its strategist (军师); 0 for none.
StoredKey<int> teamMemberKey(const std::string& mode, int position);
StoredKey<int> teamStrategistKey(const std::string& mode);
/// The twin of `teamMemberKey` that the line-up screen opens with.
StoredKey<int> editedMemberKey(const std::string& mode, int position);

inline constexpr int PresetCount = 10;
inline constexpr int NoPreset = -1;
/// The preset that a mode's team was taken from unchanged, or NoPreset.
StoredKey<int> teamPresetKey(const std::string& mode);

/// A preset is a named team that any mode can load. Its name defaults to "队伍1" for the first, and so on.
StoredKey<std::string> presetNameKey(int preset);
StoredKey<int> presetMemberKey(int preset, int position);
StoredKey<int> presetStrategistKey(int preset);
/// Stores the default name of each preset that has none.
void nameUnnamedPresets();

/// Takes a hero out of every mode's team and every preset, as a member and as the strategist.
void removeFromTeams(int objectID);

/// Fills the player's side of the next battle from a mode's team, with the heroes' present stats. Returns how many
/// heroes stand in it.
int fieldTeam(const std::string& mode);
