// What a process can tell of its own start and size.
#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

/// Since bench/measure started this program, so that loading its libraries counts.
inline double millisecondsSinceStart() {
    const char* started = std::getenv("STARTED_AT_NS");
    const std::chrono::nanoseconds now = std::chrono::system_clock::now().time_since_epoch();
    return started ? static_cast<double>(now.count() - std::atoll(started)) / 1e6 : 0;
}

inline double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmRSS:") status >> kilobytes;
    }
    return kilobytes / 1024;
}
