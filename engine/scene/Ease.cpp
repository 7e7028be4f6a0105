/*
 * Maps the elapsed share of a motion to its progress along a named curve. Lookup by name depends
 * on the order of the enum.
 */
#include "engine/scene/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float backIn(float t) {
    constexpr float Overshoot = 1.70158f;
    // Dips below 0 before rising: about -0.088 at t = 0.5.
    return t * t * ((Overshoot + 1) * t - Overshoot);
}

/// A fall and three ever lower bounces.
float bounceOut(float t) {
    // Time is stretched to 0 to 2.75; neighbouring arcs meet at height 1, where u is 1, 2 and 2.5.
    const float u = t * 2.75f;
    const auto arc = [u](float middle, float lowest) { return (u - middle) * (u - middle) + lowest; };
    return u < 1 ? u * u : u < 2 ? arc(1.5f, 0.75f) : u < 2.5f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

}  // namespace

float applyEase(Ease ease, float time) {
    // Pins both ends, which the formulas alone may miss: ElasticOut would end near 1.0005.
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::Step: return 0;
        case Ease::SineIn: return 1 - std::cos(time * Pi / 2);
        case Ease::SineOut: return std::sin(time * Pi / 2);
        case Ease::SineInOut: return (1 - std::cos(time * Pi)) / 2;
        case Ease::QuadIn: return time * time;
        case Ease::QuadOut: return time * (2 - time);
        case Ease::BackIn: return backIn(time);
        case Ease::BackOut: return 1 - backIn(1 - time);
        case Ease::BounceOut: return bounceOut(time);
        // A decaying swing about 1, with a period of 0.3.
        case Ease::ElasticOut: return 1 - std::exp2(-10 * time) * std::cos(time * 2 * Pi / 0.3f);
    }
    return time;
}

std::optional<Ease> easeByName(std::string_view name) {
    // Same order as the enum, since the index is cast to it: "sineOut" is 3.
    constexpr std::array<std::string_view, 11> Names{"linear",  "step",   "sineIn",  "sineOut",   "sineInOut", "quadIn",
                                                     "quadOut", "backIn", "backOut", "bounceOut", "elasticOut"};
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine
