// Showing chosen rectangles of a window's back buffer without swapping it, where the window system can: the back
// buffer is then left as it was, and can itself keep the last frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Damage.h"

struct SDL_Renderer;

namespace engine {

class WindowCopy {
public:
    /// One for the window of `target`, or null where its back buffer cannot be shown in parts, and where doing so
    /// would not pay: only a rasteriser in software draws every pixel at a cost, and presents by copying anyway.
    static std::unique_ptr<WindowCopy> find(SDL_Renderer& target);
    ~WindowCopy();

    /// Puts these rectangles of the back buffer, in pixels from the window's top left corner, on the screen. False,
    /// having shown nothing, when the window is not of the given size: it has been resized since the frame was drawn.
    bool show(const std::vector<PixelRect>& rects, PixelSize frame) const;

private:
    struct Calls;
    explicit WindowCopy(std::unique_ptr<Calls> calls);

    std::unique_ptr<Calls> calls_;
};

}  // namespace engine
