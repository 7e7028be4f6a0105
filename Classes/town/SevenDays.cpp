#include "town/SevenDays.h"

#include <algorithm>
#include <chrono>

#include "data/DailyReset.h"
#include "engine/base/Format.h"

namespace {

std::chrono::sys_days toCalendarDay(int number) {
    return std::chrono::year{number / 10000} / (number / 100 % 100) / (number % 100);
}

}  // namespace

StoredKey<bool> sevenDayClaimedKey(int dayIndex) {
    return {engine::format("7daysong_%d", dayIndex), false};
}

int daysBetween(int from, int to) {
    return static_cast<int>((toCalendarDay(to) - toCalendarDay(from)).count());
}

int daysSinceFirstDay() {
    const int first = FirstDay.get();
    const int today = CurrentDate.get();
    return first == 0 || today == 0 ? 0 : daysBetween(first, today);
}

bool hasSevenDayGiftToClaim() {
    const int daysReached = std::min(daysSinceFirstDay() + 1, GiftDayCount);
    for (int day = 0; day < daysReached; ++day) {
        if (!sevenDayClaimedKey(day).get()) return true;
    }
    return false;
}

bool areSevenDaysOver() {
    return daysSinceFirstDay() >= GiftDayCount && !hasSevenDayGiftToClaim();
}
