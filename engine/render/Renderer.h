// Submits canvases to SDL, and keeps the textures that recent frames used on the graphics card.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Backdrop.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/Painter.h"
#include "engine/render/Presenter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer {
public:
    /// The SDL renderer must outlive this one.
    explicit Renderer(SDL_Renderer& target);
    ~Renderer();

    /// The size of the window, or of the surface, in pixels.
    Size getPixelSize() const;

    /// Draws into the kept frame, of the canvas's size, what the canvas changes in it. Returns whether anything did
    /// change.
    bool draw(const Canvas& canvas);
    /// Copies the kept frame into the window, over `viewport` in its pixels, for `present`.
    void showFrame(const Rect& viewport) { presenter_.show(viewport); }
    /// Puts on the screen what was drawn in the window.
    void present() { presenter_.present(); }
    bool keepsFrameInWindow() const { return presenter_.keepsFrameInWindow(); }

    /// Makes the next `draw` draw the whole frame: the window was uncovered or resized.
    void invalidate() { presenter_.drawEverythingNextFrame(); }
    /// The render device was reset, and every texture with it: they are made anew, and the next frame drawn whole.
    void deviceWasReset();
    /// Draws the last frame again whole, with the same copies of its textures: what the kept frame must hold.
    void redrawWhole();
    /// Draws every frame whole, to compare with.
    void setRedrawsAll(bool redrawsAll) { redrawsAll_ = redrawsAll; }
    /// Whether the frame may be kept in the window's back buffer, where the window can show its parts (by default).
    void setKeepsFrameInWindow(bool keepsInWindow) { presenter_.setKeepsInWindow(keepsInWindow); }
    const FrameStats& getStats() const { return painter_.getStats(); }

    /// The kept frame.
    Bitmap readPixels() { return presenter_.read(); }
    /// The whole window as it was last shown into, before it is presented.
    Bitmap readShown() { return presenter_.readShown(); }

private:
    struct Upload;

    Ink inkFor(const Canvas::Batch& batch);
    void releaseIdleTextures();
    void drawDamage(const Damage& damage, std::size_t first);

    SDL_Renderer& target_;
    Painter painter_;
    Presenter presenter_;
    Backdrop backdrop_;
    FrameDiff diff_;
    std::vector<FrameQuad> spare_;  ///< The frame before the last, filled again with the next.
    bool redrawsAll_ = false;
    std::vector<Ink> inks_;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t lastUpload_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Upload>> uploads_;
    std::vector<std::unique_ptr<Upload>> retired_;  ///< Replaced by sharper copies during the last frame.
};

}  // namespace engine
