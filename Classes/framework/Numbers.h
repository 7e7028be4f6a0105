// Integer arithmetic that stops at the ends of an int. Counts and stats come from saves, tables and the server, so
// nothing keeps them small.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

/// The nearest int.
constexpr int saturate(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

constexpr int saturatingAdd(int a, int b) {
    return saturate(std::int64_t{a} + b);
}

constexpr int saturatingSubtract(int a, int b) {
    return saturate(std::int64_t{a} - b);
}

/// Cuts the fraction off, as a cast does, but is defined for every value.
inline int truncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}
