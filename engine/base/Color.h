// A colour with straight alpha.
#pragma once

#include <cstdint>

namespace engine {

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static const Color White;
    static const Color Black;
    static const Color Clear;

    /// Tints one colour by the other.
    constexpr Color operator*(Color other) const {
        const auto times = [](int p, int q) { return static_cast<std::uint8_t>((p * q + 127) / 255); };
        return {times(r, other.r), times(g, other.g), times(b, other.b), times(a, other.a)};
    }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{255, 255, 255, 255};
inline constexpr Color Color::Black{0, 0, 0, 255};
inline constexpr Color Color::Clear{0, 0, 0, 0};

/// The colour `progress` of the way (0 to 1) from one to the other.
constexpr Color mix(Color from, Color to, float progress) {
    const auto channel = [progress](float p, float q) {
        const float value = p + (q - p) * progress + 0.5f;
        return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace engine
