/*
 * Asks the injected clock while one is set, and the system's `std::time` otherwise.
 */
#include "engine/base/Clock.h"

#include <ctime>

namespace engine {
namespace {

std::function<std::int64_t()> injectedClock;

}  // namespace

std::int64_t deviceTime() {
    return injectedClock ? injectedClock() : std::time(nullptr);
}

void setDeviceClock(std::function<std::int64_t()> clock) {
    injectedClock = std::move(clock);
}

}  // namespace engine
