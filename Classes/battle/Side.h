// The two sides of a battle.
#pragma once

/// The player's side stands on the left, the enemy's on the right.
enum class Side { Own, Enemy };

constexpr Side opposite(Side side) {
    return side == Side::Own ? Side::Enemy : Side::Own;
}

/// The way along x that the side faces: 1 or -1.
constexpr float facing(Side side) {
    return side == Side::Own ? 1.f : -1.f;
}

/// The enemy's half of the field is the mirror image of the player's.
inline constexpr float FieldWidth = 1048;
