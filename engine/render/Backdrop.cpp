/*
 * Waits until the first quads of consecutive frames stay alike, then has the painter draw them
 * into a texture once.
 */
#include "engine/render/Backdrop.h"

namespace engine {

void Backdrop::follow(const std::vector<FrameQuad>& frame, std::size_t commonStart, PixelSize size) {
    if (quads_ > 0 && commonStart >= quads_ && picture_.size == size) return;
    quads_ = 0;
    // A shorter common start restarts the count at the new length: with 12 held and 9 alike, those
    // 9 must stand still afresh.
    if (commonStart >= stableStart_ && stableStart_ > 1) {
        ++stableFrames_;
    } else {
        stableStart_ = commonStart;
        stableFrames_ = 0;
    }
    if (stableFrames_ < FramesToKeep) return;
    if (!texture_ || picture_.size != size) {
        texture_ = painter_.makeTexture(size);
        picture_ = painter_.surfaceOf(texture_.get(), size);
    }
    if (!texture_) return;
    painter_.drawRect(picture_, {0, 0, size.width, size.height}, frame, 0, stableStart_, nullptr);
    quads_ = stableStart_;
}

void Backdrop::release() {
    quads_ = 0;
    texture_.reset();
    picture_ = {};
}

}  // namespace engine
