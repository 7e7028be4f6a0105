// A team while it is being put together, and how it is stored for a mode or as a preset.
#pragma once

#include <array>
#include <string>

#include "data/LineUp.h"

/// Heroes are named by their ObjectID; 0 is nobody.
struct Team {
    std::array<int, LineUpSize> members{};
    int strategist = 0;

    /// -1 when the hero is not in the team, and for nobody.
    int slotOf(int objectID) const;

    // A stored hero who is no longer owned leaves an empty slot, and a strategist must be one of the members.
    static Team ofMode(const std::string& mode);
    static Team ofPreset(int preset);

    /// Makes this the mode's team and the player's side of the next battle. `preset` is where it came from.
    void confirmFor(const std::string& mode, int preset) const;
    /// An empty name keeps the one that the preset has.
    void saveAsPreset(int preset, const std::string& name) const;
};
