// Where the five units of a side stand.
#pragma once

#include <array>

#include "battle/Side.h"
#include "battle/ZDAction.h"
#include "data/LineUp.h"

struct FormationSlot {
    Stance stance;
    int row = 0;  ///< The lowest is the front.
};

using Formation = std::array<FormationSlot, LineUpSize>;

/// Reads the slots (zhanwei) of the formation (zhenfa) from their layout, mirrored for the enemy.
Formation readFormation(Side side);
