// The battle that interrupts an exploration (tansuo).
#pragma once

#include <functional>
#include <utility>

#include "battle/BaseZDScene.h"

/// A plain fight between the line-ups as they were last stored. It grants nothing and shows no result, but leads
/// straight back to the exploration screen.
class TanSuoBattleScene : public BaseZDScene {
public:
    using OnReturn = std::function<void(Node& screen, bool win)>;

    /// How the reopened exploration screen learns the outcome.
    void setOnReturn(OnReturn onReturn) { onReturn_ = std::move(onReturn); }

private:
    bool init() override;
    Node* gameWin(bool win) override;

    OnReturn onReturn_;
};
