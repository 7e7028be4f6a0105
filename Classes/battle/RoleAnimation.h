// What a unit's body can be asked to play, and what it reports back.
#pragma once

enum class RoleAnimation {
    Still,   ///< 不动
    Stand,   ///< 站立
    Attack,  ///< 攻击
    Skill,   ///< 技能
    Die,     ///< 死亡
    Walk,    ///< 行走
    Jump,    ///< 跳跃: a hop on the spot.
    Flinch,  ///< 受伤: a red flash and a shake, over whatever else it plays.
};

/// In place of a number of plays.
inline constexpr int Endlessly = -1;

enum class RoleEvent {
    ShowProjectile,  ///< 显示攻击弹道
    ShowImpact,      ///< 显示伤害特效
    DealDamage,      ///< 显示攻击伤害: at least once in every attack and skill.
    StrikeBegan,     ///< 开始攻击
    StrikeEnded,     ///< 结束攻击
    JumpBegan,       ///< 开始跳跃
    JumpEnded,       ///< 结束跳跃
    FlinchBegan,     ///< 开始受伤: only from a figure with a movement of its own for it.
    FlinchEnded,     ///< 结束受伤
    DeathBegan,      ///< 开始死亡
    DeathEnded,      ///< 结束死亡
};
