/*
 * Derives which daily gifts are due from the stored first day and the current server day.
 */
#include "town/SevenDays.h"

#include <algorithm>

#include "data/DailyReset.h"
#include "engine/base/Format.h"
#include "framework/Calendar.h"

StoredKey<bool> sevenDayClaimedKey(int dayIndex) {
    return {engine::format("7daysong_%d", dayIndex), false};
}

int daysSinceFirstDay() {
    const int first = FirstDay.get();
    const int today = CurrentDate.get();
    return first == 0 || today == 0 ? 0 : daysBetween(first, today);
}

bool hasSevenDayGiftToClaim() {
    // The first day counts as reached: 3 days later gifts 0 to 3 are open, and from 6 days on all
    // seven, so missed gifts stay claimable.
    const int daysReached = std::min(daysSinceFirstDay() + 1, GiftDayCount);
    for (int day = 0; day < daysReached; ++day) {
        if (!sevenDayClaimedKey(day).get()) return true;
    }
    return false;
}

bool areSevenDaysOver() {
    return daysSinceFirstDay() >= GiftDayCount && !hasSevenDayGiftToClaim();
}
