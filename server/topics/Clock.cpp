/*
 * Turns Unix seconds into local calendar dates and text through one shared conversion, and gives a
 * call's reply the day, its midnight and the present second, all taken from the same `call.now`.
 */
#include "server/topics/Clock.h"

#include <array>
#include <chrono>
#include <ctime>

#include "server/core/Call.h"

namespace server {
namespace {

std::tm localTime(std::time_t second) {
    std::tm time{};
    localtime_r(&second, &time);
    return time;
}

}  // namespace

Date dateAt(std::int64_t second) {
    const std::tm time = localTime(second);
    const int year = time.tm_year + 1900;
    const int month = time.tm_mon + 1;
    // The day before the next month begins, so February gives 29 in 2024 and 28 in 2025.
    const auto lastDay = (std::chrono::year(year) / month / std::chrono::last).day();
    // Not every day has 24 hours, so midnight is looked up and not counted back to.
    std::tm midnight{.tm_mday = time.tm_mday, .tm_mon = time.tm_mon, .tm_year = time.tm_year, .tm_isdst = -1};
    // With -1, mktime works out for itself whether summer time holds at midnight, which can differ
    // from `second` on a changeover day.
    return {year, month, time.tm_mday, static_cast<int>(static_cast<unsigned>(lastDay)), std::mktime(&midnight)};
}

std::string timeText(std::int64_t second) {
    const std::tm time = localTime(second);
    std::array<char, 32> text{};
    // strftime returns the length without the closing null, 16 for a four-digit year, so the
    // string ends there.
    return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &time)};
}

void tellTime(Call& call) {
    const Date today = dateAt(call.now);
    call.data.add("currentDate", std::to_string(today.yyyymmdd()))
        .add("currentDate0timeSec", std::to_string(today.start))
        .add("currentSecond", std::to_string(call.now));
}

}  // namespace server
