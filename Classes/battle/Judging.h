// Judging an action: whom it hits, with what, and where the actor stands meanwhile.
#pragma once

#include <string_view>
#include <vector>

#include "battle/HurtStrut.h"
#include "battle/Targeting.h"
#include "battle/ZDAction.h"

struct Judgement {
    Fighters targets;
    const Fighter* lastHit = nullptr;
    /// What the skill costs its caster, then hit by hit and target by target, then the states that have a rule of their
    /// own.
    std::vector<HurtStrut> hurts;
};

/// A plain attack rolls the state of the actor's skill too, but leaves its amount and duration to the buff's row.
Judgement judgeAction(const Battlefield& field, const Fighter& actor, const ZDAction& action);

/// Addresses the packet to the target and works its value out. The key names a quantity (攻击力, 生命值, 防御力, 速度
/// or 伤害) of the target, or with 释放者 of the caster. With 当前 wounds and buffs count, and with 百分比 the packet's
/// value is the percentage of it to take.
HurtStrut createHurtStruct(const Fighter& caster, const Fighter& target, HurtStrut packet, std::string_view key);

/// A hero's reach ("AttLen", "SkillLen") is how far short of its target it stops at scale 0.5, or one of these.
namespace reach {
inline constexpr int InPlace = -1;
inline constexpr int Centre = -2;
inline constexpr int PastCentre = -3;
}  // namespace reach

inline constexpr engine::Vec2 FieldCentre{524, 300};

/// Where an actor of that side and reach strikes from, given its own place and that of the last unit that it hits.
Stance strikingStance(Side side, int reach, const Stance& home, const Stance& atTarget);
