// The device's calendar clock.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Whole seconds since 1970-01-01 UTC.
std::int64_t deviceTime();

/// Puts a clock of a test's own in the device's place; an empty one restores the device's.
void setDeviceClock(std::function<std::int64_t()> clock);

}  // namespace engine
