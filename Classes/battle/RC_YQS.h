// The battle of the daily (richang, RC) dungeon, against the money tree (yaoqianshu, YQS).
#pragma once

#include <utility>

#include "battle/FBBattleScene.h"
#include "data/MoneyTree.h"

/// The player has a few turns to beat a tree that never strikes back, and is paid by the damage done, however the fight
/// ends. Felling the tree opens the next level.
class RC_YQS : public FBBattleScene {
public:
    /// What is done to the chapter list when the battle has led back there.
    void setOnReturn(ScreenCallback onReturn) { onReturn_ = std::move(onReturn); }

private:
    bool init() override;
    void initEnemy() override;
    void turnAdd() override;
    Node* gameWin(bool win) override;

    /// Both null when the chosen level does not exist.
    const moneytree::Level* level_ = nullptr;
    BBRole* tree_ = nullptr;
    ScreenCallback onReturn_;
};
