// Plays a score into two channels.
#pragma once

#include <array>

#include "tools/sound/Instruments.h"
#include "tools/sound/Score.h"

namespace assets {

/// Left and right, of equal length.
using Stereo = std::array<Samples, 2>;

/// A loop is exactly as long as written, and what rings past its end sounds at its start. Any other sound lasts until
/// it has died away. Throws if the score is silent.
Stereo mix(const Score& score);

}  // namespace assets
