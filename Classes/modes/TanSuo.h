// The exploration (tansuo) screen.
#pragma once

#include "framework/CScene.h"
#include "modes/Exploration.h"

/// Timed runs through an area, which are paid for when they end and yield experience and chests.
class TanSuo : public CScene {
public:
    /// Starts a run, unless one is under way, the area is locked or the player could not pay for it.
    void startTansuo();
    /// Takes up the run that a battle interrupted.
    void battleIsWin(bool win);

private:
    // The area, the tokens and the chests (TanSuo.cpp).
    bool init() override;
    void initSceneByIndex(int index);
    void showArea();
    void showFoes();
    void turnToArea(int index);
    bool isAreaOpen() const;
    void addToken();
    void stakeTokens(int count);
    void showCounts();
    void showGets();
    void leaveChestPage();

    // A run (TanSuoRun.cpp).
    /// Runs on a timer of its own, and not with every frame.
    void update(float seconds) override;
    void setRunning(bool running);
    void setAuto(bool on);
    void showStatus();
    void tansuoOver();
    void askToQuit();
    void completeRun();
    void rewardRun();
    void stopExploring();
    void toBattleScene();
    void showDefeat();

    Node* layout_ = nullptr;
    Node* chestPanel_ = nullptr;
    LoadingBar* bar_ = nullptr;

    exploration::Area area_{.index = -1};
    /// Where the player wants to go once the run is given up and its area's chests are opened.
    int targetArea_ = 0;
    int tokens_ = 0;
    int progress_ = 0;   ///< In percent.
    int runNumber_ = 1;  ///< Within a chain of automatic runs.
    bool isRunning_ = false;
    bool isAuto_ = false;
};
