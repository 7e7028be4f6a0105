// The tutorial's battle of a campaign (fuben, FB) stage.
#pragma once

#include "battle/FBBattleScene.h"

/// One of the first four stages, laid over the stage's detail screen. It counts as won with three stars however it
/// ends, pays a fixed reward, and starts the guide that makes use of that reward.
class FB_XSYD : public FBBattleScene {
private:
    bool init() override;
    void initEnemy() override;
    void turnAdd() override;
    Node* gameWin(bool win) override;

    void winOverZhangJiao();
};
