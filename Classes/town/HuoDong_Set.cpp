/*
 * Works out when each event runs and how far its counter has moved in the current period. visit
 * gets the window from currentWindow, which keeps the stored one until it has passed and then asks
 * nextWindow for another. It builds a period name from the window and the tag, and a name that
 * differs from the stored one resets the starting count.
 */
#include "town/HuoDong_Set.h"

#include "data/CTimeTool.h"
#include "engine/base/Format.h"
#include "framework/Calendar.h"
#include "framework/Counters.h"
#include "framework/GameInfo.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "framework/Text.h"

using engine::format;

namespace {

constexpr int DaysInAWeek = 7;

// Splits the number by its digits: 20240305 becomes 2024.03.05.
std::string dotted(int day) {
    return format("%04d.%02d.%02d", day / 10000, day / 100 % 100, day % 100);
}

/// The first of the event's windows that has not passed.
EventWindow nextWindow(const HuoDong_Set& event, int today) {
    const int start = event.startTime != 0 ? event.startTime : today;
    const int daysOverdue = daysBetween(start, today) - event.keepTime;
    // Rounds up the windows already over. With start 20240101, keepTime 2 and stopTime 7, day
    // 20240112 is 11 - 2 = 9 days overdue, so (9 - 1) / 7 + 1 = 2 windows have passed and the next
    // runs from 20240115 to 20240117.
    const int windowsPassed = daysOverdue > 0 ? (daysOverdue - 1) / event.stopTime + 1 : 0;
    const int firstDay = addDays(start, windowsPassed * event.stopTime);
    return {firstDay, addDays(firstDay, event.keepTime)};
}

/// A stored window stands until it has passed, whatever the table says meanwhile.
EventWindow currentWindow(const HuoDong_Set& event, int today) {
    // Also keeps nextWindow from dividing by zero.
    if (event.stopTime == 0) return {};
    const StoredKey<int> firstDay{format("%s_SatrtDay", event.saveKey.c_str())};
    const StoredKey<int> lastDay{format("%s_EndtDay", event.saveKey.c_str())};
    // 0 means that no window is stored yet. Days written yyyymmdd compare as plain numbers in the
    // order of the calendar.
    if (firstDay.get() == 0 || lastDay.get() < today) {
        const EventWindow window = nextWindow(event, today);
        firstDay.set(window.firstDay);
        lastDay.set(window.lastDay);
    }
    return {firstDay.get(), lastDay.get()};
}

}  // namespace

std::string EventWindow::text() const {
    return isPermanent() ? "永久" : format("%s 00:00 - %s 24:00", dotted(firstDay).c_str(), dotted(lastDay).c_str());
}

HuoDong_Set HuoDong_Set::read(TableRow& row) {
    HuoDong_Set event{.saveKey = row.text("SaveKey"),
                      .name = row.text("Name"),
                      .startTime = row.integer("StartTime"),
                      .keepTime = row.integer("KeepTime"),
                      .stopTime = row.integer("StopTime"),
                      .isLimited = row.text("HDType") == "限时",
                      .dataSrc = row.text("DataSrc"),
                      .layoutFile = row.text("CSB"),
                      .tag = row.integer("Tag"),
                      .key = row.text("Key")};
    if (event.startTime != 0 && !isCalendarDay(event.startTime)) row.reject("StartTime", "it is no date");
    if (event.keepTime < 0) row.reject("KeepTime", "it is negative");
    if (event.stopTime < 0) row.reject("StopTime", "it is negative");
    return event;
}

EventStanding HuoDong_Set::visit(int today) const {
    const SaveBatch together;
    const EventWindow window = currentWindow(*this, today);
    // A permanent event has 0 for both days, so a changed tag is what renews its period.
    const std::string period = format("%s_%d_Start_%d_End%d", saveKey.c_str(), tag, window.firstDay, window.lastDay);
    const StoredKey<std::string> shownPeriod{format("%s_Key", saveKey.c_str())};
    const StoredKey<int> startCount{format("%s_StartCount", saveKey.c_str())};

    const bool isNewPeriod = shownPeriod.get() != period;
    if (isNewPeriod) {
        // The counter itself is never reset here, only its starting point is noted: started at 100
        // and now at 140, the progress is 40.
        startCount.set(getCountByKey(key));
        shownPeriod.set(period);
    }
    return {window, isNewPeriod, saturatingSubtract(getCountByKey(key), startCount.get())};
}

std::optional<int> HuoDong_Set::rowOfTheDay(int today) const {
    // Nine days after the start gives row 9 % 7 = 2. Three days before it the remainder is -3,
    // which is no row.
    const int row = startTime != 0 ? daysBetween(startTime, today) % DaysInAWeek : 0;
    return row >= 0 ? std::optional(row) : std::nullopt;
}

// The key does not contain the period, so old claims stay set until they are cleared for a new
// one.
StoredKey<bool> HuoDong_Set::claimedKey(int taskID) const {
    return {format("%s_%d_isGet", saveKey.c_str(), taskID)};
}

const std::vector<HuoDong_Set>& allEvents() {
    return table<HuoDong_Set>("HuoDong_Set");
}

int getEventDay() {
    return getInt(CTimeTool::getTimeStrByFormat(getContentTime(), "%Y%m%d"));
}
