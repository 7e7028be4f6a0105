// The rewards and prices of the daily sign-in (签到). The server counts the month; the game decides what that brings.
#pragma once

#include <string>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/StoredKey.h"

class JsonValue;

/// The month as the server has reported it.
struct SignInMonth {
    int dayCount = 0;
    int currentMonthNum = 0;
    /// The sign-ins so far, which is also the index of the next reward.
    int signNum = 0;
    /// How many more can be made today, the free one among them.
    int unSignNum = 0;
    bool isTodayCanSign = false;

    static SignInMonth fromReply(const JsonValue& data);
};

/// A chest that opens with so many sign-ins in a month.
struct SignInChest {
    int threshold = 0;
    /// A give string.
    std::string reward;
    StoredKey<bool> claimed;
};

/// The table "WJ_EveryDayGive": the reward of each sign-in of a month, and the chests of its first row.
std::vector<GiveInfo> signInRewards();
std::vector<SignInChest> signInChests();

/// The missed days that were made up (补签) this month, and the ingots that the next one costs.
inline const StoredKey<int> BuQianCount{"BuQianCount"};
int buQianPrice();

/// Closes the chests and makes make-ups cheap again.
void beginSignInMonth();
