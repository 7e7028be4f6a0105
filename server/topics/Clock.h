// The server's clock and calendar, in the machine's time zone.
#pragma once

#include <cstdint>
#include <string>

namespace server {

struct Call;

struct Date {
    int year;
    int month;
    int day;
    int daysInMonth;
    /// The second at which the day began.
    std::int64_t start;

    int yyyymm() const { return year * 100 + month; }
    int yyyymmdd() const { return yyyymm() * 100 + day; }
};

Date dateAt(std::int64_t second);

/// Such as "2025-03-09 18:05".
std::string timeText(std::int64_t second);

void tellTime(Call& call);

}  // namespace server
