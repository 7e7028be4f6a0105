// The arena (leitai, LT) battle.
#pragma once

#include "battle/BaseZDScene.h"

/// Both sides fight by themselves. The result goes to the server with the player's line-up, which from then on is what
/// other players meet.
class LTZDScene : public BaseZDScene {
protected:
    bool init() override;
    void initRole(BBRole* unit) override;
    Node* gameWin(bool win) override;

private:
    void sendResult(bool win, Node* panel);
};
