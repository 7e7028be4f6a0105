// Stamina (体力, tili) coming back with time.
#pragma once

#include "framework/StoredKey.h"

/// When the next step of stamina is due, on the game clock.
inline const StoredKey<int> NextStaminaTime{"nexAddTiliTime", 0};

struct Stamina {
    int points = 0;
    int nextStepAt = 0;
    bool operator==(const Stamina&) const = default;
};

struct StaminaRule {
    int maximum = 0;
    int pointsPerStep = 0;
    int secondsPerStep = 1;
};

/// The stamina at the second `now`. Every step that is due is paid, up to the maximum; more than that is never taken
/// away.
Stamina staminaAt(int now, Stamina before, const StaminaRule& rule);

/// Applies that to the player.
void regenerateStamina(int now);
