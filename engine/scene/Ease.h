// The curves that shape a motion.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease { Linear, Step, SineIn, SineOut, SineInOut, QuadIn, QuadOut, BackIn, BackOut, BounceOut, ElasticOut };

/// How far a motion has come when `time` (0 to 1) of it has passed. Exactly 0 at the start and 1 at the end.
float applyEase(Ease ease, float time);

/// The curve of that name in a resource file: "sineOut".
std::optional<Ease> easeByName(std::string_view name);

}  // namespace engine
