// Which of the gifts of a player's first seven days are due. Days are the server's, as numbers yyyymmdd.
#pragma once

#include "framework/StoredKey.h"

inline constexpr int GiftDayCount = 7;

/// Whether the gift of that day, counted from 0, has been claimed.
StoredKey<bool> sevenDayClaimedKey(int dayIndex);

/// 0 on the player's first day, and also while the server's day is unknown.
int daysSinceFirstDay();

bool hasSevenDayGiftToClaim();
/// The seven days have passed and left nothing to claim.
bool areSevenDaysOver();
