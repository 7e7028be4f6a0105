// What the main city hands out by the calendar.
#pragma once

/// The level at which the arena opens.
inline constexpr int ArenaLevel = 10;

/// Whether today is a festival whose gift has not been taken.
bool isFeastGiftDue();
/// Grants that gift, or says why not.
void claimFeastGift();

/// Once a day, for a player who may enter the arena, sets the challenge tokens to the day's number of fights.
void refillChallengeTokens();
