// Where the frame is kept between frames, and how it reaches the screen: a texture, copied into the window's letterbox,
// or the window's own back buffer, never swapped, of which only the pixels drawn afresh are put on the screen.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Damage.h"
#include "engine/render/Painter.h"
#include "engine/render/WindowCopy.h"

namespace engine {

class Presenter {
public:
    /// Where the window keeps the frame, the first frames of a new size are swapped whole, as any window's are: the
    /// window system gives the back buffer the window's new size only at the first draw after a swap.
    static constexpr int SwapsOfANewSize = 2;

    /// The SDL renderer and the painter must outlive this one.
    Presenter(SDL_Renderer& target, Painter& painter);
    ~Presenter();

    /// Makes ready to draw a frame of `size`. False when the kept frame no longer holds the last one (it is new, of
    /// another size, swapped, lost, or told to draw everything), so that this one must be drawn whole.
    bool prepare(PixelSize size);
    /// Whether there is a kept frame to draw into.
    bool isReady() const { return texture_ || inWindow_; }
    /// Where the frame is kept.
    const Surface& getFrame() const { return frame_; }
    /// A rectangle of the kept frame was drawn afresh.
    void drew(const PixelRect& rect);

    /// Copies the kept frame over `viewport`, in the window's pixels from its top left corner.
    void show(const Rect& viewport);
    /// Puts what was shown on the screen: the whole window, or where the window's back buffer keeps the frame, only
    /// the pixels drawn since the last time.
    void present();

    /// The next frame is drawn whole: what the window shows can no longer be trusted.
    void drawEverythingNextFrame() { holds_ = false; }
    /// The render device was reset: the kept frame's texture is made anew, and the next frame drawn whole.
    void deviceWasReset();

    /// Whether the frame may be kept in the window's back buffer where the window can show its parts (by default).
    void setKeepsInWindow(bool keepsInWindow) { keepsInWindow_ = keepsInWindow; }
    /// Whether the kept frame is the window's own back buffer rather than a texture.
    bool keepsFrameInWindow() const { return inWindow_; }
    Bitmap read();
    /// The window's pixels, after `show`.
    Bitmap readShown();

private:
    SDL_Renderer& target_;
    Painter& painter_;
    std::unique_ptr<WindowCopy> windowCopy_;
    OwnedTexture texture_;
    Surface frame_;
    bool keepsInWindow_ = true;
    bool inWindow_ = false;
    bool holds_ = false;
    int swapsToCome_ = 0;
    std::vector<PixelRect> unshown_;  ///< Drawn in the window's back buffer, not yet on the screen.
};

}  // namespace engine
