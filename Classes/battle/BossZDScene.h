// The battle against the world boss.
#pragma once

#include "battle/BaseZDScene.h"

/// The player's team fights until it has fallen, and the server is told how much damage it dealt.
class BossZDScene : public BaseZDScene {
public:
    int getDamageDealt() const;

private:
    bool init() override;
    void initEnemy() override;
    void gameSatr() override;
    void createAction(BBRole* unit) override;
    void turnAdd() override;
    Node* gameWin(bool win) override;

    void showResult(int damage, int prestige);

    /// The boss that is spending the present turn on its skill.
    BBRole* caster_ = nullptr;
};
