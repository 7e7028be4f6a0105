#include "engine/app/ShapeKeeper.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/app/Letterbox.h"

namespace engine {
namespace {

/// How long after the last resize the user is taken to have let go.
constexpr std::uint64_t SettleMilliseconds = 300;
/// Some window managers fill the screen without saying that the window is maximised; this near counts as filling.
constexpr int FillSlack = 8;

}  // namespace

void ShapeKeeper::noteResized() {
    resizedAt_ = SDL_GetTicks64();
}

void ShapeKeeper::keep(Size design) {
    if (!resizedAt_ && !asked_) return;
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(&window_, &width, &height);
    const Size now{width, height};
    if (asked_ && now == *asked_) asked_.reset();  // obeyed, maybe without a word
    if (!resizedAt_ || SDL_GetTicks64() - *resizedAt_ < SettleMilliseconds) return;
    resizedAt_.reset();
    if (std::exchange(asked_, std::nullopt)) {
        refused_ = now;
        return;
    }
    if (now == refused_ || (SDL_GetWindowFlags(&window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) return;

    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(&window_), &room) != 0) room = {};
    if (room.w > 0 && width >= room.w - FillSlack && height >= room.h - FillSlack) return;
    const Size snapped = snapToShape(design, settled_, now, {room.w, room.h});
    settled_ = snapped;
    if (std::abs(snapped.width - now.width) <= 1 && std::abs(snapped.height - now.height) <= 1) return;
    asked_ = snapped;
    SDL_SetWindowSize(&window_, static_cast<int>(snapped.width), static_cast<int>(snapped.height));
}

}  // namespace engine
