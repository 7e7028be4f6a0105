// The world boss ("Boos") on the battlefield.
#pragma once

#include "battle/BBRole.h"
#include "framework/Numbers.h"

/// It cannot be killed. Every hit makes it faster and every action of its own stronger, so any team falls in the end.
/// The hit points of its battle string only measure burns, poison and bleeding.
class Boos : public BBRole {
public:
    using BBRole::BBRole;

    int getNowHP(bool /*current*/) const override { return EndlessHP; }
    int getNowSD(bool /*current*/) const override { return hitsTaken_ * SpeedPerHit + 1; }

    void beHurt(const HurtStrut& packet) override {
        ++hitsTaken_;
        BBRole::beHurt(packet);
    }

    void AttEnd() override {
        BBRole::AttEnd();
        setAD(saturatingAdd(getAD(), AttackPerAction));
    }

    engine::NodePtr getRoleBattleNode() const override { return engine::create<Node>(); }

private:
    static constexpr int EndlessHP = 9999999;
    static constexpr int SpeedPerHit = 10;
    static constexpr int AttackPerAction = 50;

    int hitsTaken_ = 0;
};
