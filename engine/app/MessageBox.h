// A box that tells the player something before, or instead of, the game's own window.
#pragma once

#include <string>

namespace engine {

/// Shows a text in a box of the system's and waits until the player closes it. False where no display can show it.
bool showErrorBox(const std::string& title, const std::string& text);

}  // namespace engine
