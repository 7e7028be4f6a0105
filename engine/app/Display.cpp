#include "engine/app/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace engine {

std::optional<std::string> whyNoDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const bool isBlind = driver == "offscreen" || driver == "dummy";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (isBlind && !std::getenv("SDL_VIDEODRIVER")) return "there is none to show a window on";
    return std::nullopt;
}

bool showErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace engine
