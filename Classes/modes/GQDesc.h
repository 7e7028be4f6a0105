// One stage (guanqia, GQ) before its battle: who waits there and what it drops, with the start and the sweep.
#pragma once

#include <functional>
#include <optional>

#include "framework/CScene.h"
#include "modes/Campaign.h"

class SweepPanel;

class GQDesc : public CScene {
public:
    /// Pays the stamina and stores the stage for the battle, which it opens unless there is a `continuation` to run
    /// instead. A screen starts its stage once at most.
    void doStart(const std::function<void()>& continuation = {});

private:
    bool init() override;
    void showRewards();
    void showEnemies();

    StoredKey<int> sweepsToday() const { return campaign::sweepsTodayKey(chapterIndex_, stageIndex_); }
    void showSweepsLeft();
    void askForSweep();
    /// Pays for one sweep, with so many ingots beside the stamina, and makes it.
    void saoDang(int price);

    Node* layout_ = nullptr;
    SweepPanel* sweepPanel_ = nullptr;
    int chapterIndex_ = 0;
    int stageIndex_ = 0;
    /// Empty when the chosen stage cannot be read.
    std::optional<campaign::Stage> stage_;
    bool started_ = false;
};
