#include "engine/render/Presenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/SdlHandles.h"

namespace engine {

Presenter::Presenter(SDL_Renderer& target, Painter& painter)
    : target_(target), painter_(painter), windowCopy_(WindowCopy::find(target)) {}

Presenter::~Presenter() = default;

bool Presenter::prepare(PixelSize size) {
    // The window's back buffer can keep the frame where the frame fills the window, and the window can show its parts.
    PixelSize window;
    if (SDL_Window* shown = SDL_RenderGetWindow(&target_))
        SDL_GetWindowSizeInPixels(shown, &window.width, &window.height);
    const bool inWindow = windowCopy_ && keepsInWindow_ && size == window;
    if (isReady() && size == frame_.size && inWindow == inWindow_) return std::exchange(holds_, true);
    inWindow_ = inWindow;
    swapsToCome_ = inWindow ? SwapsOfANewSize : 0;
    unshown_.clear();
    texture_ = inWindow ? nullptr : painter_.makeTexture(size);
    frame_ = painter_.surfaceOf(texture_.get(), size);
    holds_ = true;
    return false;
}

void Presenter::drew(const PixelRect& rect) {
    if (inWindow_) unshown_.push_back(rect);
}

void Presenter::show(const Rect& viewport) {
    if (!texture_) return;  // Kept in the window, the frame is shown already.
    const auto nearest = [](float value) { return static_cast<int>(std::lround(value)); };
    const int x = nearest(viewport.left());
    const int y = nearest(viewport.bottom());
    painter_.show(frame_, {x, y, nearest(viewport.right()) - x, nearest(viewport.top()) - y});
}

void Presenter::present() {
    if (!inWindow_) return SDL_RenderPresent(&target_);
    SDL_SetRenderTarget(&target_, nullptr);
    SDL_RenderFlush(&target_);
    // The first frames of a new size are swapped whole, which shows what they hold whatever size the window system
    // gave the back buffer, and has it take the window's size at the next draw.
    const bool shown = swapsToCome_ == 0 && windowCopy_->show(unshown_, frame_.size);
    unshown_.clear();
    if (shown) return;
    SDL_RenderPresent(&target_);
    swapsToCome_ = std::max(swapsToCome_ - 1, 0);
    holds_ = false;  // A swap leaves the back buffer undefined.
}

void Presenter::deviceWasReset() {
    windowCopy_ = WindowCopy::find(target_);
    texture_.reset();
    frame_ = {};
    inWindow_ = false;
    holds_ = false;
}

Bitmap Presenter::read() {
    if (!isReady()) return {1, 1};
    return painter_.read(frame_);
}

Bitmap Presenter::readShown() {
    SDL_SetRenderTarget(&target_, nullptr);
    PixelSize size{1, 1};
    SDL_GetRendererOutputSize(&target_, &size.width, &size.height);
    return painter_.read(painter_.surfaceOf(nullptr, size));
}

}  // namespace engine
