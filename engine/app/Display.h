// Whether the game can be seen, and how to tell the player when it cannot.
#pragma once

#include <optional>
#include <string>

namespace engine {

/// Why no window could be seen, or nothing when a display can show one. A video driver without a screen, which the
/// system falls back on, counts only when the environment asks for it by name (SDL_VIDEODRIVER).
std::optional<std::string> whyNoDisplay();

/// Shows a text in a box of the system's and waits until the player closes it. False where no display can show it.
bool showErrorBox(const std::string& title, const std::string& text);

}  // namespace engine
