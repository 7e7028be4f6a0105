/*
 * Works out a hit in bands of growing weight, with a cut to whole numbers after each step, so the
 * order of the steps is part of the result.
 */
#include "battle/Damage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/Numbers.h"

namespace {

struct Band {
    int size;
    float multiplier;
};

constexpr std::array<Band, 10> Bands{{
    {50, 1.1f},
    {100, 1.15f},
    {150, 1.2f},
    {200, 1.25f},
    {250, 1.3f},
    {300, 1.35f},
    {350, 1.4f},
    {400, 1.5f},
    {450, 1.6f},
    {500, 1.7f},
}};

/// In single precision and cut off after every band: the tables are balanced on these very results.
int withBand(int damage, int points, float multiplier) {
    return truncateToInt(static_cast<float>(damage) + static_cast<float>(points) * multiplier);
}

}  // namespace

int plainHitDamage(int attack, int defence) {
    // Attack 200 against defence 100: 40 to begin with, 95 after the first 50 points, 152 after
    // the other 50 at 1.15, and 155 with the two percent for the attack.
    int damage = truncateToInt(attack * 0.2);
    int excess = saturatingSubtract(attack, defence);
    if (excess >= 0) {
        for (const Band& band : Bands) {
            const int points = std::min(excess, band.size);
            damage = withBand(damage, points, band.multiplier);
            excess -= points;
        }
        // The bands are widths, not limits, and cover 2750 points together; the rest goes on at
        // the last multiplier.
        damage = withBand(damage, excess, Bands.back().multiplier);
    }
    return std::max(1, truncateToInt(damage * (attack / 10000.0 + 1.0)));
}

int percentOf(int amount, int percent) {
    // Widened first, since the product can exceed an int before the division brings it back.
    return saturate(std::int64_t{amount} * percent / 100);
}
