// The world boss's timetable: a round begins at every full 20 minutes of Unix time.
#pragma once

#include <cstdint>

namespace server {

/// Numbered as the game expects.
enum class BossStatus { NotOpen = 0, Running = 1, Ended = 2 };

struct BossRound {
    static constexpr int NotOpenSeconds = 60;
    static constexpr int RunningSeconds = 15 * 60;
    static constexpr int EndedSeconds = 4 * 60;
    static constexpr int Seconds = NotOpenSeconds + RunningSeconds + EndedSeconds;

    std::int64_t number;

    static constexpr BossRound at(std::int64_t second) { return {second / Seconds}; }

    constexpr std::int64_t begins() const { return number * Seconds; }
    constexpr std::int64_t opens() const { return begins() + NotOpenSeconds; }
    constexpr std::int64_t closes() const { return opens() + RunningSeconds; }
    constexpr std::int64_t ends() const { return begins() + Seconds; }

    constexpr BossStatus statusAt(std::int64_t second) const {
        if (second < opens()) return BossStatus::NotOpen;
        return second < closes() ? BossStatus::Running : BossStatus::Ended;
    }
};

}  // namespace server
