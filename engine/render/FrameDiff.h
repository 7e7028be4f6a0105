// The last frame, kept as the quads it was drawn from, and the pixels in which the next one differs from it: quads in,
// damage out, with nothing of a window or a graphics card.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Canvas.h"
#include "engine/render/Damage.h"

struct SDL_Texture;

namespace engine {

/// What a batch of a canvas is drawn with, as the renderer has uploaded it.
struct Ink {
    SDL_Texture* texture = nullptr;  ///< Null for plain colour.
    std::uint64_t upload = 0;        ///< Another copy of a texture gets another number; 0 for plain colour.
    PixelSize size;                  ///< Of the copy, in texels.
    bool opaque = false;             ///< Every texel is opaque; always so for plain colour.
    bool clear = false;              ///< Every texel is transparent: drawing it changes nothing.
};

/// One quad of a frame, as it is drawn.
struct FrameQuad {
    std::array<Canvas::Vertex, 4> corners;
    Ink ink;
    PixelRect clip;
    PixelRect bounds;         ///< Every pixel whose centre it may cover, within the clip.
    std::uint32_t batch = 0;  ///< The quads of one batch of the canvas are drawn by one call.
    Blend blend = Blend::Normal;
    bool opaque = false;  ///< Covers what lies below, and needs no blending.

    /// Whether it draws the same pixels as `other` would: the same corners to the bit, the same copy of the same
    /// texture, clip and blending. The one test of sameness between frames.
    bool looksLike(const FrameQuad& other) const;
};

/// The quads of a canvas in drawing order, with `inks` holding one for each of its batches, in a frame of `size`. The
/// quads of a clear ink are left out: a touch area, say, would blend its whole area for nothing.
void describeQuads(const Canvas& canvas, const std::vector<Ink>& inks, PixelSize size, std::vector<FrameQuad>& quads);

class FrameDiff {
public:
    struct Change {
        Damage damage;
        /// How many quads at the start are alike in both frames.
        std::size_t commonStart = 0;
    };

    /// Keeps `quads`, a frame of `size`, as the last frame, and tells where its pixels differ from those of the frame
    /// kept before: everywhere when none was kept, or one of another size. Gives back in `quads` the frame before's,
    /// for the caller to fill again.
    Change next(std::vector<FrameQuad>& quads, PixelSize size);
    /// Forgets the last frame, so that the next differs from it everywhere.
    void forget() { holds_ = false; }

    bool holdsFrame() const { return holds_; }
    /// The last frame.
    const std::vector<FrameQuad>& getQuads() const { return quads_; }
    PixelSize getSize() const { return size_; }

private:
    std::vector<FrameQuad> quads_;
    PixelSize size_;
    bool holds_ = false;
};

}  // namespace engine
