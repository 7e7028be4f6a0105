// The two file formats of the game's sounds.
#pragma once

#include <string>

#include "tools/sound/Mixer.h"

namespace assets {

/// 16-bit PCM.
std::string encodeWav(const Stereo& sound);

/// With the header that tells a player the encoder's padding, so that a loop has no gap.
std::string encodeMp3(const Stereo& sound);

}  // namespace assets
