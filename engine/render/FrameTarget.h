// The last frame, kept in a texture of its own, so that the next one draws again only the pixels that changed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Canvas.h"
#include "engine/render/Damage.h"
#include "engine/render/WindowCopy.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// What a batch of a canvas is drawn with, as the renderer has uploaded it.
struct Ink {
    SDL_Texture* texture = nullptr;  ///< Null for plain colour.
    std::uint64_t upload = 0;        ///< Another copy of a texture gets another number; 0 for plain colour.
    bool opaque = false;             ///< Every texel is opaque; always so for plain colour.
    bool clear = false;              ///< Every texel is transparent: drawing it changes nothing.
};

class FrameTarget {
public:
    /// Where the window keeps the frame, the first frames of a new size are swapped whole, as any window's are: the
    /// window system gives the back buffer the window's new size only at the first draw after a swap.
    static constexpr int SwapsOfANewSize = 2;

    /// The SDL renderer must outlive this one.
    explicit FrameTarget(SDL_Renderer& target);
    ~FrameTarget();

    /// Draws into the kept frame what differs from the frame before; `inks` holds one for each of the canvas's
    /// batches. False when nothing that shows has changed.
    bool draw(const Canvas& canvas, const std::vector<Ink>& inks, PixelSize size);

    /// Whether it holds a frame to which the next can be compared.
    bool isValid() const { return isValid_; }
    /// The next frame is drawn whole.
    void invalidate() { lastQuads_.clear(), isValid_ = false; }
    /// Makes its textures again at the next draw: the graphics device has lost them.
    void resetDevice();
    /// Draws every frame whole and swaps it whole, never keeping it in the window, as a renderer without a kept frame
    /// would: the yardstick of the tests, and the way round a driver that shows parts of frames wrongly.
    void setRedrawsAll(bool redrawsAll) { redrawsAll_ = redrawsAll; }

    /// Copies the kept frame over `viewport`, in the window's pixels from its top left corner.
    void show(const Rect& viewport);
    /// Puts what was shown on the screen: the whole window, or where the window's back buffer keeps the frame itself,
    /// only the pixels drawn since the last time.
    void present();
    /// Whether the kept frame is the window's own back buffer, which is never swapped, rather than a texture.
    bool keepsFrameInWindow() const { return inWindow_; }
    Bitmap read();
    /// The window's pixels, after `show`.
    Bitmap readShown();

    /// What has been drawn since the start, in areas of the whole frame.
    struct Stats {
        double blendedArea = 0;  ///< Drawn with blending.
        double drawnArea = 0;    ///< Drawn at all, the backdrop's copies and the clearing included.
        double redrawnArea = 0;  ///< Drawn afresh: the damaged rectangles, each pixel once.
    };
    const Stats& getStats() const { return stats_; }

private:
    struct Quad {
        std::uint64_t hash = 0;
        std::uint64_t upload = 0;
        PixelRect clip;
        PixelRect bounds;  ///< Within the clip.
        std::uint32_t batch = 0;
        std::uint32_t vertex = 0;  ///< Its first corner in the canvas.
        Blend blend = Blend::Normal;
        bool opaque = false;          ///< Covers what lies below, and needs no blending.
        bool texelsAsPixels = false;  ///< Needs no filtering.
    };
    struct Backdrop;

    bool prepare(PixelSize size);
    void drawInto(SDL_Texture* texture);
    void describe(const Canvas& canvas, const std::vector<Ink>& inks);
    void keepBackdrop(std::size_t commonStart);
    void drawRect(const PixelRect& rect, std::size_t first, std::size_t end, bool copyBackdrop);
    SDL_Rect inTarget(const PixelRect& rect) const;
    bool coversWhole(std::size_t quad, const PixelRect& rect) const;
    Bitmap readTarget(int width, int height);
    void submit(const Ink& ink, Blend blend, bool opaque, bool texelsAsPixels);
    void count(const PixelRect& area, bool blended);

    SDL_Renderer& target_;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> frame_;
    std::unique_ptr<Backdrop> backdrop_;
    std::unique_ptr<WindowCopy> windowCopy_;
    PixelSize size_;
    bool isValid_ = false;
    bool redrawsAll_ = false;
    bool upsideDown_ = false;  ///< Textures hold their rows bottom up, unlike the window.
    bool flips_ = false;       ///< What is drawn into now is such a texture.
    bool inWindow_ = false;
    int swapsToCome_ = 0;
    std::vector<PixelRect> unshown_;  ///< Drawn in the window's back buffer, not yet on the screen.

    const Canvas* canvas_ = nullptr;
    const std::vector<Ink>* inks_ = nullptr;
    std::vector<Quad> quads_;
    std::vector<Quad> lastQuads_;
    std::vector<Canvas::Vertex> lastVertices_;
    std::vector<Canvas::Vertex> scratch_;
    std::vector<int> indices_;
    Stats stats_;
};

}  // namespace engine
