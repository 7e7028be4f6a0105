#include "engine/app/ShapeKeeper.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/Letterbox.h"

namespace engine {
namespace {

/// How long after the last resize the user is taken to have let go.
constexpr std::uint64_t SettleMilliseconds = 300;
/// Some window managers fill the screen without saying that the window is maximised; this near counts as filling.
constexpr int FillSlack = 8;

/// Whether the window fills the usable area as a maximised one would: about as large, not larger. A window asked to be
/// larger than the screen is not filling it, and is brought back within it.
bool fills(const SDL_Rect& usable, int width, int height) {
    const auto near = [](int size, int room) { return size >= room - FillSlack && size <= room + FillSlack; };
    return usable.w > 0 && near(width, usable.w) && near(height, usable.h);
}

/// How large the window may grow from where it stands, its frame kept within the usable area: never less than it is
/// now, where the user has put it further out.
Size roomFrom(SDL_Window& window, const SDL_Rect& usable, Size now) {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(&window, &x, &y);
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(&window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const int width = std::min(usable.x + usable.w - right - x, usable.w - left - right);
    const int height = std::min(usable.y + usable.h - bottom - y, usable.h - top - bottom);
    return {std::max(static_cast<float>(width), std::min(now.width, static_cast<float>(usable.w))),
            std::max(static_cast<float>(height), std::min(now.height, static_cast<float>(usable.h)))};
}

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

    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(&window_), &usable) != 0) usable = {};
    if (fills(usable, width, height)) return;
    const Size room = usable.w > 0 && usable.h > 0 ? roomFrom(window_, usable, now) : Size{};
    const Size snapped = snapToShape(design, settled_, now, room);
    settled_ = snapped;
    if (std::abs(snapped.width - now.width) <= 1 && std::abs(snapped.height - now.height) <= 1) return;
    asked_ = snapped;
    SDL_SetWindowSize(&window_, static_cast<int>(snapped.width), static_cast<int>(snapped.height));
}

}  // namespace engine
