/*
 * Reads a team from stored keys and writes it back, for a game mode or a numbered preset. Both
 * ways of reading go through load, which sets only the source of the keys apart and drops entries
 * that no longer hold. Both ways of writing store each slot, empty ones included, so that a former
 * member does not linger in the storage.
 */
#include "heroes/Team.h"

#include <algorithm>
#include <functional>

#include "data/RoleTool.h"
#include "framework/SaveBatch.h"

namespace {

Team load(const std::function<StoredKey<int>(int)>& keyOfSlot, int strategist) {
    Team team;
    for (int slot = 0; slot < LineUpSize; ++slot) {
        const int id = keyOfSlot(slot).get();
        // A hero stored twice keeps the first slot only. Slots are not closed up: if the hero of
        // slot 1 is gone, slot 1 stays 0 and the others keep their places.
        if (RoleTool::getInstance()->getRoleByID(id) && team.slotOf(id) < 0) team.members[slot] = id;
    }
    // Checked after the members are filled in, since slotOf searches them. Otherwise the
    // strategist stays 0.
    if (team.slotOf(strategist) >= 0) team.strategist = strategist;
    return team;
}

}  // namespace

int Team::slotOf(int objectID) const {
    const auto found = std::find(members.begin(), members.end(), objectID);
    // Empty slots hold 0 too, so without the first test a search for nobody would find the first
    // empty slot.
    return objectID == 0 || found == members.end() ? -1 : static_cast<int>(found - members.begin());
}

Team Team::ofMode(const std::string& mode) {
    // The members come from the edited keys, which confirmFor writes together with the team's own.
    return load([&mode](int slot) { return editedMemberKey(mode, slot); }, teamStrategistKey(mode).get());
}

Team Team::ofPreset(int preset) {
    return load([preset](int slot) { return presetMemberKey(preset, slot); }, presetStrategistKey(preset).get());
}

void Team::confirmFor(const std::string& mode, int preset) const {
    const SaveBatch together;
    for (int slot = 0; slot < LineUpSize; ++slot) {
        // Both sets of keys are written, so that ofMode next reads back the team just confirmed.
        teamMemberKey(mode, slot).set(members[slot]);
        editedMemberKey(mode, slot).set(members[slot]);
    }
    teamStrategistKey(mode).set(strategist);
    teamPresetKey(mode).set(preset);
    // Gets only the mode, not this team, so it comes after the keys are set.
    fieldTeam(mode);
}

void Team::saveAsPreset(int preset, const std::string& name) const {
    const SaveBatch together;
    for (int slot = 0; slot < LineUpSize; ++slot) presetMemberKey(preset, slot).set(members[slot]);
    presetStrategistKey(preset).set(strategist);
    if (!name.empty()) presetNameKey(preset).set(name);
}
