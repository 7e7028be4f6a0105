// The bases of the screens. This is the header that a screen includes; it brings the helpers that screens share.
#pragma once

#include "framework/Clicks.h"
#include "framework/Navigation.h"
#include "framework/Popup.h"
#include "framework/Ui.h"

/// When the save was last sent to the server, on the game clock.
inline const StoredKey<int> LastUpLoadTimeSec{"lastUpLoadTimeSec", 0};

/// A full screen. Its `init`, which a subclass calls first, starts the timers that keep the game alive wherever the
/// player is: the server's clock, stamina and the periodic upload, the resource bar, and the click guard's tick.
class CScene : public Scene {
protected:
    bool init() override;
    void onEnter() override;

    /// Only the click guard's part of `init`, for a screen that runs no other timer.
    void startClickTick();
    /// Refreshes the resource bar, on the screens whose layout has one.
    void checkMessage();

private:
    void updateServerTime();
    void updateTime();
};

/// A panel that is laid over the running screen. It has no timers.
class CLayer : public Layer {};
