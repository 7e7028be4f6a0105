// The controls that lie over every battle.
#pragma once

#include <functional>

#include "engine/scene/Scene.h"

/// Pause, speed, the sound switches and the way out.
class BattleExtLayer : public engine::Layer {
public:
    /// `onQuit` runs once the player has confirmed that they give the battle up.
    explicit BattleExtLayer(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}

    /// Stores, applies and shows a speed step.
    void setSpeed(int step);
    /// Once the fight is decided it can be neither paused nor given up: a pause would hold the result's own timers.
    void closeAfterDecision();
    /// The next fight of the same battle, against the next wave or floor, can be paused and given up again.
    void openForFight();
    /// Closes the panel of the sound switches, which a story line over the battle would leave drawn but out of reach.
    void closeOptions();

private:
    bool init() override;
    void wireOptionsPanel();
    void showSpeed();
    void setPaused(bool paused);
    void askToQuit();

    std::function<void()> onQuit_;
    engine::Node* layout_ = nullptr;
};
