// The player's level and VIP level, and the daily allowances that follow from them.
#pragma once

#include <string>

#include "framework/StoredKey.h"

/// The experience that the present level takes.
inline const StoredKey<int> LevelExp{"_LevelExp"};
/// The VIP points (累计充值) at which the next VIP level begins.
inline const StoredKey<int> NextVipPrice{"NextVIP_Price"};

/// The two checks ("jude" is judge) that copy the player's row of a table into the store, where the getters below read
/// it.
class UserData {
public:
    static UserData* getInstance();

    /// Turns experience into levels, with a notice for each level gained, and returns the level. The last row of
    /// "WJ_UserLevel" is the highest level; experience beyond it is kept.
    int judeLevel();
    /// Finds the row of "WJ_VIP" for the player's VIP points.
    void judeVip();
};

int getUserLevel();
int getUserVipLevel();
/// The account on the server; -1 before the first login.
int getUserID();
/// The daily gift of the VIP level, as a give string.
std::string getVipDayGifts();

/// Stamina (体力): where regeneration stops, the points of one step of it, and the seconds between steps.
int getMaxTili();
int getOneAddTili();
int getOneAddTiliTime();

/// The highest battle speed step.
int getUserMaxAddSpeed();
/// The most gale tokens (疾风令) that one exploration takes.
int getMaxJifengling();

/// Runs of the daily dungeon (日常副本) a day.
int getMaxRCFBSD();
/// Challenges (挑战) and sweeps (扫荡) of the trial tower (试炼塔) a day.
int getSltMaxTZ();
int getSltMaxSD();
/// Free and bought sweeps of one campaign stage (副本) a day.
int getFBSDCount();
int getFBBuySDCount();
/// Arena (擂台) fights a day.
int getLeitaiMaxCount();

/// Reward draws after an arena fight, and after a campaign stage or a sweep.
int getLeitaiGiveCount();
int getFuBenGiveCount();
