// Giving heroes up for their fragments and for soul beads.
#pragma once

#include <array>
#include <vector>

#include "data/GiveInfo.h"
#include "data/Quality.h"

class Role2;

/// What a place that decomposes heroes pays. Each has its own terms; the fragments are the same everywhere.
struct HeroDecomposition {
    static constexpr int HeroesToKeep = 5;
    static constexpr int MostAtOnce = 10;

    std::array<int, HighestLabel + 1> beadsByLabel{};
    /// Whether part of the materials of the star-ups comes back.
    bool refundsStarUps = false;

    int beadsFor(const std::vector<Role2*>& heroes) const;
    /// Removes the heroes for good, and grants and shows what they yield.
    void decompose(const std::vector<Role2*>& heroes) const;
};
