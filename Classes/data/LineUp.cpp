/*
 * Builds the store keys for teams, presets and battle sides, and walks them to name presets,
 * vacate a hero's places and field a team. Teams and presets hold ObjectIDs, whereas battle sides
 * hold whole unit strings. A fielded side is therefore a snapshot, and a later change to a hero
 * reaches it when fieldTeam runs again.
 */
#include "data/LineUp.h"

#include "data/RoleBattleString.h"
#include "data/RoleTool.h"
#include "engine/base/Format.h"

namespace {

/// A team that is confirmed before any mode has been stored lies under the empty one.
constexpr const char* ModesWithTeams[] = {teammode::Campaign, teammode::MoneyTree, teammode::Tower, teammode::Arena,
                                          ""};

std::string defaultPresetName(int preset) {
    return engine::format("队伍%d", preset + 1);
}

}  // namespace

StoredKey<std::string> ownUnitKey(int position) {
    return {engine::format("MY_Role%d", position)};
}

StoredKey<std::string> enemyUnitKey(int position) {
    return {engine::format("EY_Role%d", position)};
}

StoredKey<int> teamMemberKey(const std::string& mode, int position) {
    return {engine::format("Team_%s_Role_%d", mode.c_str(), position)};
}

StoredKey<int> teamStrategistKey(const std::string& mode) {
    return {engine::format("Team_%s_Junshi", mode.c_str())};
}

StoredKey<int> editedMemberKey(const std::string& mode, int position) {
    return {engine::format("Team_%s_Role_%d_id", mode.c_str(), position)};
}

// The mode's own name is the key. The default has to be NoPreset and not 0, because 0 is the first
// preset.
StoredKey<int> teamPresetKey(const std::string& mode) {
    return {mode, NoPreset};
}

StoredKey<std::string> presetNameKey(int preset) {
    return {engine::format("Team_%d_Name", preset), defaultPresetName(preset)};
}

StoredKey<int> presetMemberKey(int preset, int position) {
    return {engine::format("Team_%d_Role_%d", preset, position)};
}

StoredKey<int> presetStrategistKey(int preset) {
    return {engine::format("Team_%d_Junshi", preset)};
}

void nameUnnamedPresets() {
    for (int preset = 0; preset < PresetCount; ++preset) {
        // The empty fallback stands in for the key's own default, with which an unnamed preset
        // would seem to have a name already.
        if (presetNameKey(preset).getOr("").empty()) presetNameKey(preset).set(defaultPresetName(preset));
    }
}

void removeFromTeams(int objectID) {
    const auto vacate = [objectID](const StoredKey<int>& place) {
        if (place.get() == objectID) place.set(0);
    };
    for (const char* mode : ModesWithTeams) {
        vacate(teamStrategistKey(mode));
        for (int position = 0; position < LineUpSize; ++position) {
            // Both twins are vacated; otherwise the line-up screen would still open with the
            // removed hero.
            vacate(teamMemberKey(mode, position));
            vacate(editedMemberKey(mode, position));
        }
    }
    for (int preset = 0; preset < PresetCount; ++preset) {
        vacate(presetStrategistKey(preset));
        for (int position = 0; position < LineUpSize; ++position) vacate(presetMemberKey(preset, position));
    }
}

int fieldTeam(const std::string& mode) {
    int heroCount = 0;
    for (int position = 0; position < LineUpSize; ++position) {
        // Stays empty for a vacant position and is stored all the same, which wipes the unit left
        // there by an earlier battle.
        std::string unit;
        if (const Role2* hero = RoleTool::getInstance()->getRoleByID(teamMemberKey(mode, position).get())) {
            unit = hero->createRoleBattleData();
            // The mark goes on a hero who stands in the team himself; a strategist who is no
            // member leaves no trace in the units.
            if (hero->getObjectID() == teamStrategistKey(mode).get()) unit = markedAsStrategist(unit);
            ++heroCount;
        }
        ownUnitKey(position).set(unit);
    }
    return heroCount;
}
