// A box that tells the player why the game cannot go on, drawn by the engine itself.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Shows the text in a window of its own, in the font of that file, and waits until the player closes it (its button,
/// Enter, Escape or the window's own close). The system's message box would draw with the display's core fonts, which
/// on most desktops have no Chinese. False where no display can show a window; without the font, the system's box
/// shows the text.
bool showErrorBox(const std::string& title, const std::string& text, const std::filesystem::path& font);

}  // namespace engine
