// The server's calendar day, and everything that starts afresh with it.
#pragma once

#include <string>

#include "framework/StoredKey.h"

/// The server's day as the number yyyymmdd, the server second at which it began, and the first day the player saw.
inline const StoredKey<int> CurrentDate{"currentDate"};
inline const StoredKey<int> CurrentDateStart{"currentDate0timeSec"};
inline const StoredKey<int> FirstDay{"firstDay"};

/// The next festival, today included: its day as yyyymmdd, its two names, and its gift as a give string.
inline const StoredKey<int> FeastDay{"feastDay"};
inline const StoredKey<std::string> FeastDayName{"DayName"};
inline const StoredKey<std::string> FeastTitle{"frastDayName"};
inline const StoredKey<std::string> FeastGives{"frastGives"};

// What has been done today; the reset puts each to 0 or false.
inline const StoredKey<int> TowerSweepsToday{"SLT_TodaySD"};
inline const StoredKey<int> TowerChallengesToday{"SLT_TodayTZ"};
inline const StoredKey<int> ArenaFightsToday{"nowLeitaiCount"};
inline const StoredKey<int> SignInsToday{"TadayQDcount"};
inline const StoredKey<int> MoneyTreeRunsToday{"FB_YQS_Set_tzKey"};
inline const StoredKey<bool> FeastGiftTaken{"getFeastGive"};

// What is due; the reset puts each to true, and the screen that deals with it puts it back.
inline const StoredKey<bool> DailyGiftDue{"EveryDayGet"};
inline const StoredKey<bool> VipGiftDue{"Vip_DayGive"};
inline const StoredKey<bool> ShopRefreshDue{"Shop_Resh"};
inline const StoredKey<bool> MealRefreshDue{"Eat_Resh"};
/// Set whenever the daily tasks restart, and at every start of the game.
inline const StoredKey<bool> DailyTasksAreNew{"MRRW_NEW"};

/// The number of campaign chapters, and the marker that the reset puts to -1 for each of them.
inline const StoredKey<int> ChapterCount{"_FBCount"};
StoredKey<int> chapterRefreshKey(int chapter);

/// Begins the server day `date`, which started at the server second `dateStart`.
void runDailyReset(int date, int dateStart);
