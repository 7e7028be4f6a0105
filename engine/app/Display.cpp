/*
 * Starts SDL's video and rejects drivers without a screen, trying again while a named display may
 * be coming back. After success `startVideoOnScreen` leaves video running, and its caller must
 * quit it.
 */
#include "engine/app/Display.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace engine {
namespace {

/// An X server starts again when its last client leaves, and refuses connections meanwhile.
constexpr auto DisplayPatience = std::chrono::seconds(3);

bool isBlind(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy";
}

bool isDisplayNamed() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

std::optional<std::string> startVideoOnScreen() {
    const auto deadline = std::chrono::steady_clock::now() + DisplayPatience;
    for (;;) {
        std::optional<std::string> why;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = SDL_GetError();
        } else if (isBlind(SDL_GetCurrentVideoDriver()) && !std::getenv("SDL_VIDEODRIVER")) {
            // Undoes the start that succeeded, so that the next try chooses a driver afresh.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            why = "there is none to show a window on";
        }
        // Checked after a try, so at least one is made. Without a named display there is no
        // waiting.
        if (!why || !isDisplayNamed() || std::chrono::steady_clock::now() > deadline) return why;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

std::optional<std::string> whyNoDisplay() {
    std::optional<std::string> why = startVideoOnScreen();
    // SDL counts starts, so this takes back just the one made above.
    if (!why) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return why;
}

}  // namespace engine
