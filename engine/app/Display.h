// Whether the game can be seen.
#pragma once

#include <optional>
#include <string>

namespace engine {

/// Starts SDL's video where it can show a window, or says why not. SDL falls back on a driver without a screen when
/// the display refuses, and a game would then play unseen; a display that the environment names is therefore tried
/// again for a few seconds, since an X server refuses connections while it starts again. A driver without a screen
/// counts only when the environment asks for it by name (SDL_VIDEODRIVER).
std::optional<std::string> startVideoOnScreen();

/// Why no window could be seen, or nothing when a display can show one. A video driver without a screen, which the
/// system falls back on, counts only when the environment asks for it by name (SDL_VIDEODRIVER).
std::optional<std::string> whyNoDisplay();

}  // namespace engine
