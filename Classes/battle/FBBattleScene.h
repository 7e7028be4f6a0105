// The battle of a campaign (fuben, FB) stage.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "battle/BaseZDScene.h"
#include "battle/Talk.h"
#include "data/Stage.h"

/// Fights the waves of the chosen stage one after another, with their dialogue until the stage has been cleared once,
/// and then shows and stores the result. When the stage has no table of waves, the enemy keys are fought as they stand.
class FBBattleScene : public BaseZDScene {
protected:
    bool init() override;
    void addSceneNode() override;
    /// Sets the current wave up.
    void initEnemy() override;
    /// The wave's opening talk, and then the base's start.
    void gameSatr() override;
    Node* gameWin(bool win) override;

    void setBackground(std::string_view picture);

private:
    void showTalk(std::string_view talk, std::function<void()> onEnd);
    void showTalkOnce();
    void afterWonWave();
    void showVictory();
    void showDefeat();

    int waveIndex_ = 0;
    int waveCount_ = 0;
    stage::EnemyWave wave_;
    bool wasCleared_ = false;

    std::deque<TalkLine> talkQueue_;
    std::function<void()> onTalkEnd_;
    NodeRef<> talkOverlay_;
};
