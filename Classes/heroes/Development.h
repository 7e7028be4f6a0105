// The rules of star-up and advancement. A `step` is StarUpStep or AdvancementStep.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/DevelopmentTable.h"

class Role2;

/// What one step takes from the player.
struct DevelopmentCost {
    std::vector<GiveInfo> materials;
    GiveInfo currency;
    /// Whose copies are consumed, and how many: often none.
    GiveInfo copies;
    /// The owned heroes that can serve as those copies, the weakest first.
    std::vector<Role2*> candidates;

    /// The materials and the currency.
    std::vector<GiveInfo> items() const;
    /// Whether the player has less of an item than all the lines that name it ask for.
    bool isShortOf(const std::string& itemName) const;
    bool isShortOfCopies() const { return std::ssize(candidates) < copies.count; }
};

/// Nothing when the hero is at the limit, or the table has no row for where it stands.
std::optional<DevelopmentCost> costOfNextStep(const Role2& hero, std::string_view step);

/// Pays for the next step and takes it. When there is none, or anything is short, it changes nothing and returns false.
bool takeNextStep(Role2& hero, std::string_view step);
