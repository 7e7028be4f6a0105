// Soul (hun) points, which pay for skills.
#pragma once

#include <optional>

#include "battle/Side.h"

struct Souls {
    static constexpr int Most = 10;

    int hunCount = 0;
    int hunProgress = 0;  ///< Lit segments of the soul bar.
};

/// What one side earns at the end of a turn: a step of progress, and another if the turn was its own. A bar that has
/// run over pays three points, but not after a turn in which nobody acted. The points are not capped here.
constexpr Souls afterTurn(Souls souls, Side side, std::optional<Side> actor, int barSegments) {
    souls.hunProgress += actor == side ? 2 : 1;
    if (actor && souls.hunProgress > barSegments) return {souls.hunCount + 3, 0};
    return souls;
}

/// The hero who brings his side two points at the start of a fight, and one more with each of his turns.
inline constexpr char SoulGatherer[] = "张角";
