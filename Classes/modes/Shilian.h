// The trial tower (shilian ta) screen.
#pragma once

#include <string>

#include "data/Tower.h"
#include "framework/CScene.h"

/// Two pages: the row of towers, and one tower (ta) with its chests and floors (ceng), to challenge or to sweep.
class Shilian : public CScene {
private:
    // The row of towers, the challenge and the sweep (Shilian.cpp).
    bool init() override;
    void initChoose();
    NodePtr createTowerCard(int index, const TapFilter& filter);
    void jumpTo(int tower);
    void reshTZSD();
    void askForChallenge();
    void startChallenge();
    void askForSweep();
    void saoDang(const StoredKey<int>& allowance);

    // The page of one tower (ShilianDetail.cpp).
    void showTaInfo(int index);
    void showChest(int number);
    void claimChest(int number);
    void listFloors();
    void selectCeng(int floor);
    void moveToFloor(int floor, float seconds);
    void highlightFloor();
    void showFloor();
    void dismissTips();

    Node* layout_ = nullptr;
    PageView* pages_ = nullptr;
    ScrollView* towerList_ = nullptr;
    ScrollView* floorList_ = nullptr;
    SweepPanel* sweepPanel_ = nullptr;

    /// The open tower; null until one has been opened.
    const tower::Tower* tower_ = nullptr;
    int towerIndex_ = 0;
    int floorsCleared_ = 0;
    int floorIndex_ = 0;
};
