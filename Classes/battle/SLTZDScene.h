// The battle (zhandou, ZD) of the trial tower (shilian ta, SLT).
#pragma once

#include <functional>
#include <string_view>

#include "battle/BaseZDScene.h"

/// Fights floor after floor with the same units, who keep their wounds unless the player pays to heal them. A defeat
/// or the top floor ends the climb, with one reward for each floor cleared.
class SLTZDScene : public BaseZDScene {
private:
    bool init() override;
    void addSceneNode() override;
    void initEnemy() override;
    Node* gameWin(bool win) override;

    void wireBox(std::string_view name, std::function<void(bool ticked)> onToggle);
    void showControls();
    void setAuto(bool on);
    void countDown();
    void healSurvivors();
    void payForFloors();

    Node* controls_ = nullptr;
    /// The floor that is fought; once it is won, the number of floors cleared.
    int floorIndex_ = 0;
    int secondsToRestart_ = 0;
};
