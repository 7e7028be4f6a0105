// The panel in which the hero list edits the team presets.
#pragma once

#include <functional>

#include "framework/Clicks.h"
#include "heroes/Team.h"

class Role2;

/// Lists the presets beside the hero grid, which stays within reach. The player chooses one, empties its slots by
/// tapping them and fills them from the grid. Every change is stored at once; the strategist is left as it is.
class PresetPanel : public Layer {
public:
    /// `onChange` runs whenever `holds` may have other answers.
    explicit PresetPanel(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

    /// Puts the hero into the slot under the cursor, if there is one and the hero is not in the preset already.
    void place(const Role2& hero);
    /// Whether the hero is in the chosen preset.
    bool holds(const Role2& hero) const;

private:
    static constexpr int NoSlot = -1;

    bool init() override;
    void addEntry(int preset);
    void wireNameField(Node* entry, int preset);
    void choosePreset(int preset);
    /// These two store a slot of the chosen preset.
    void chooseRoleToTeamIndex(int objectID, int slot);
    void removeRoleToTeamIndex(int slot) { chooseRoleToTeamIndex(0, slot); }
    void moveCursorTo(int slot);

    std::function<void()> onChange_;
    /// Its entries are tagged with their presets.
    ScrollView* entries_ = nullptr;
    TapFilter taps_;

    int teamIndex_ = NoPreset;
    Team team_;
    /// The slot that the next hero goes into.
    int teamRoleIndex_ = NoSlot;
};
