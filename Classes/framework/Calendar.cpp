/*
 * Turns yyyymmdd numbers into chrono dates and back, so that month lengths and leap years come
 * from the standard calendar.
 */
#include "framework/Calendar.h"

#include <chrono>

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

year_month_day toDate(int day) {
    return std::chrono::year{day / 10000} / (day / 100 % 100) / (day % 100);
}

}  // namespace

bool isCalendarDay(int day) {
    return day > 0 && toDate(day).ok();
}

int addDays(int day, int count) {
    // Counting in sys_days carries over the ends of months and years: 20240228 plus 2 gives
    // 20240301.
    const year_month_day date = sys_days{toDate(day)} + std::chrono::days{count};
    const unsigned monthAndDay = static_cast<unsigned>(date.month()) * 100 + static_cast<unsigned>(date.day());
    return static_cast<int>(date.year()) * 10000 + static_cast<int>(monthAndDay);
}

int daysBetween(int from, int to) {
    return static_cast<int>((sys_days{toDate(to)} - sys_days{toDate(from)}).count());
}
