// An action in the queue of a battle (zhandou, ZD).
#pragma once

#include <string>
#include <vector>

#include "battle/HurtStrut.h"
#include "engine/base/Geometry.h"

namespace actionname {
inline constexpr char Attack[] = "普攻";
inline constexpr char Sealed[] = "行动被封印";
}  // namespace actionname

enum class ActionKind {
    Turn,   ///< Taken when the unit's marker reaches the end of the action bar.
    Skill,  ///< Cast at any time, and interrupts a turn.
};

enum class ActionState { Waiting, Started, DamageDealt, Over };

/// Where and how the actor stands while it strikes.
struct Stance {
    engine::Vec2 targetPos;
    float actorScale = 0;
    int actorZOrder = 0;
};

struct ZDAction {
    bool isSkill() const { return actionKind == ActionKind::Skill; }

    std::string actionName;  ///< One of `actionname`, or the skill's name.
    Side teamType = Side::Own;
    int teamIndex = 0;
    ActionKind actionKind = ActionKind::Turn;
    ActionState actionState = ActionState::Waiting;

    // Decided when the action is judged.
    Stance stance;
    std::vector<HurtStrut> hurts;
};
