// The hit packet.
#pragma once

#include <string>

#include "battle/Side.h"

/// What a packet's `state` can be, beside a buff's name.
namespace hurtstate {
inline constexpr char Skill[] = "技能";  ///< Damage by a skill.
inline constexpr char Heal[] = "加血";   ///< A heal, although the value is positive.
}  // namespace hurtstate

/// One thing that happens to one unit: damage, a heal, a miss or a buff.
struct HurtStrut {
    Side teamType = Side::Own;
    int teamIndex = -1;  ///< The unit's formation slot; a new packet addresses nobody.
    int value = 0;       ///< Above 0 damage, below 0 a heal. For a buff, its amount.
    int attDouble = 0;   ///< Multiplies a plain hit; 0 is a miss.
    /// The name of a buff to apply, or else a word to show with the damage. Empty for a plain hit.
    std::string state;
    // These and the value override the buff's row, unless they are empty or 0.
    std::string stateType;
    int stateTurn = 0;
};
