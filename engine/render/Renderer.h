// Submits canvases to SDL, and keeps the textures that recent frames used on the graphics card.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Canvas.h"
#include "engine/render/FrameTarget.h"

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
    void showFrame(const Rect& viewport) { frame_.show(viewport); }
    /// Puts on the screen what was drawn in the window.
    void present() { frame_.present(); }
    bool keepsFrameInWindow() const { return frame_.keepsFrameInWindow(); }

    /// Makes the next `draw` draw the whole frame: the window was uncovered or resized.
    void invalidate() { frame_.invalidate(); }
    /// Forgets every texture, which the graphics device has lost, so that the next `draw` makes them all again.
    void resetDevice();
    /// Draws the last canvas again whole, with the same copies of its textures: what the kept frame must hold.
    void redrawWhole();
    /// Draws every frame whole, to compare with.
    void setRedrawsAll(bool redrawsAll) { frame_.setRedrawsAll(redrawsAll); }
    const FrameTarget::Stats& getStats() const { return frame_.getStats(); }

    /// The kept frame.
    Bitmap readPixels() { return frame_.read(); }
    /// The whole window as it was last shown into, before it is presented.
    Bitmap readShown() { return frame_.readShown(); }

private:
    struct Upload;

    Ink inkFor(const Canvas::Batch& batch);
    void releaseIdleTextures();

    SDL_Renderer& target_;
    FrameTarget frame_;
    Canvas lastCanvas_;
    std::vector<Ink> inks_;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t lastUpload_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Upload>> uploads_;
    std::vector<std::unique_ptr<Upload>> retired_;  ///< Replaced by sharper copies during the last frame.
};

}  // namespace engine
