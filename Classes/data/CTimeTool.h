// The server's clock.
#pragma once

#include <string>

namespace engine {
class Node;
}
class JsonValue;

/// Keeps the game clock in step with the server's, and formats times.
class CTimeTool {
public:
    static CTimeTool* getInstance();

    /// A Unix second as local time, in a format of strftime.
    [[gnu::format(strftime, 2, 0)]] static std::string getTimeStrByFormat(int seconds, const char* format);

    /// Asks the server for its clock. The request hangs on the screen that asks, which need not be running yet. A
    /// failure changes nothing and shows nothing.
    void updateServerTime(engine::Node& screen);
};

/// Takes the "data" of the server's answer: sets the game clock and, when the day differs from the stored one in either
/// direction, runs the daily reset. An answer that lacks a value changes nothing.
void applyServerTime(const JsonValue& data);

/// Whole hours since the server's day began.
int getCurrnetHour();
