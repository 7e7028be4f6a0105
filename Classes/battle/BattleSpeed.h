// How fast battles run.
#pragma once

#include "framework/StoredKey.h"

/// The speed step that the player chose, from 1. Each further step adds half the normal speed.
inline const StoredKey<int> AddSpeed{"addSpeed", 1};

/// Sets the director's time scale from the stored step. Every scene switch puts it back to 1.
void applyBattleSpeed();
