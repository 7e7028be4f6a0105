// Drawing a frame's quads through SDL, a rectangle at a time, into the window or into a texture of the frame's size.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Damage.h"
#include "engine/render/FrameDiff.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using OwnedTexture = std::unique_ptr<SDL_Texture, TextureDeleter>;

/// Where a frame is drawn: the window, or a texture of the frame's size.
struct Surface {
    SDL_Texture* texture = nullptr;  ///< Null for the window.
    PixelSize size;
    /// Holds its rows from the bottom up, as OpenGL's textures do. A triangle drawn into one would meet the rule for
    /// pixels on its edges from the other side than in the window, so the frame is drawn into it upside down, and
    /// turned again wherever it is copied: the same pixels as the window would have had.
    bool upsideDown = false;

    /// Where a rectangle of the frame, in pixels from its top left corner, lies in this surface.
    SDL_Rect place(const PixelRect& rect) const;
    float placeRow(float y) const { return upsideDown ? static_cast<float>(size.height) - y : y; }
};

/// What has been drawn since the start, in areas of the whole frame.
struct FrameStats {
    double blendedArea = 0;  ///< Drawn with blending.
    double drawnArea = 0;    ///< Drawn at all, the backdrop's copies and the clearing included.
    double redrawnArea = 0;  ///< Drawn afresh: the damaged rectangles, each pixel once.
};

class Painter {
public:
    /// The SDL renderer must outlive this one.
    explicit Painter(SDL_Renderer& target);

    /// A texture to keep a frame of `size` in, or null, having logged why, when there can be none.
    OwnedTexture makeTexture(PixelSize size) const;
    /// The surface of a texture, or of the window where it is null.
    Surface surfaceOf(SDL_Texture* texture, PixelSize size) const;

    /// Draws a rectangle of the frame afresh: the quads from `first` to `end` over a copy of the same rectangle of
    /// `under`, or over black where it is null.
    void drawRect(const Surface& into, const PixelRect& rect, const std::vector<FrameQuad>& quads, std::size_t first,
                  std::size_t end, const Surface* under);
    /// Lifts the clip that drawing leaves, once every rectangle of a frame is drawn.
    void unclip();
    /// Copies a surface into the window over `area`, in its pixels, scaled to fit.
    void show(const Surface& from, const PixelRect& area);
    /// The pixels of a surface, row by row from the top of the frame.
    Bitmap read(const Surface& from);

    void countRedrawn(const PixelRect& rect, PixelSize frame);
    const FrameStats& getStats() const { return stats_; }

private:
    void drawInto(const Surface& into);
    void submit(const FrameQuad& first, bool opaque, bool texelsAsPixels);
    void count(const Surface& into, const PixelRect& area, bool blended);

    SDL_Renderer& target_;
    bool texturesUpsideDown_ = false;
    std::vector<Canvas::Vertex> scratch_;
    std::vector<int> indices_;
    FrameStats stats_;
};

}  // namespace engine
