// The first quads of the frames, once they have stood still for a while, drawn once into a picture of their own: the
// backdrop, the frames of the screen. What changes is then drawn over a copy of it, not from the bottom quad up.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/FrameDiff.h"
#include "engine/render/Painter.h"

namespace engine {

class Backdrop {
public:
    /// The start of the frames is kept once it has looked the same for this many frames that drew something.
    static constexpr int FramesToKeep = 30;

    /// The painter must outlive this one.
    explicit Backdrop(Painter& painter) : painter_(painter) {}

    /// Told, for a frame that draws something, how many of its first quads are alike in the frame before: keeps them
    /// once they have stood still for long enough, drawing them into its picture, and drops them when they change. A
    /// still screen so keeps none. A single quad is not kept: copying it would cost as much as drawing it.
    void follow(const std::vector<FrameQuad>& frame, std::size_t commonStart, PixelSize size);
    /// Drops what its picture holds, which is drawn again only once the start of the frames has stood still again.
    void forget() { quads_ = 0; }
    /// Drops its picture too: the render device was reset, or the frame takes another size.
    void release();

    /// How many of the frame's first quads its picture holds; none while it is out of date.
    std::size_t getQuads() const { return quads_; }
    /// Its picture, while it holds any quads.
    const Surface& getPicture() const { return picture_; }

private:
    Painter& painter_;
    OwnedTexture texture_;
    Surface picture_;
    std::size_t quads_ = 0;
    std::size_t stableStart_ = 0;
    int stableFrames_ = 0;
};

}  // namespace engine
