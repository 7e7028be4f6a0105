// The events (活动): when each runs, and how far the player has come in it. Days are numbers yyyymmdd.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/StoredKey.h"

class TableRow;

/// The days on which an event runs, both included. A permanent event has 0 for both.
struct EventWindow {
    int firstDay = 0;
    int lastDay = 0;

    bool isPermanent() const { return firstDay == 0 || lastDay == 0; }
    bool isUnderWay(int today) const { return isPermanent() || (firstDay <= today && today <= lastDay); }
    std::string text() const;
};

/// An event as it stands when its page is shown.
struct EventStanding {
    EventWindow window;
    /// The page is shown for the first time in this period, so its rewards can be claimed again.
    bool isNewPeriod = false;
    /// How far the event's counter has moved since that first showing.
    int progress = 0;
};

/// A row of "HuoDong_Set".
struct HuoDong_Set {
    /// The prefix of the event's stored keys.
    std::string saveKey;
    std::string name;
    /// The first day of the first window; 0 for the day on which it is worked out.
    int startTime = 0;
    /// Days from a window's first day to its last, and to the next window's first. Without the latter it is permanent.
    int keepTime = 0;
    int stopTime = 0;
    bool isLimited = false;
    /// The task table that holds its rewards, or empty.
    std::string dataSrc;
    std::string layoutFile;
    /// A new value begins a new period.
    int tag = 0;
    /// The named counter whose growth is the progress.
    std::string key;

    static HuoDong_Set read(TableRow& row);

    /// Moves the window on if it has passed, and begins a new period if one is due. Nothing else does, so an event
    /// counts from the moment the player first looks at it.
    EventStanding visit(int today) const;

    /// Which of the seven rows of the daily activity is today's. Before it has started there may be none.
    std::optional<int> rowOfTheDay(int today) const;

    StoredKey<bool> claimedKey(int taskID) const;
};

const std::vector<HuoDong_Set>& allEvents();

/// Today by the game clock, in the device's time zone.
int getEventDay();
