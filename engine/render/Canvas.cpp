/*
 * Turns draw calls in design units into quads in pixels, grouped into batches that share a
 * texture, blend, greyness and clip. `begin` must come first in a frame, since it sets the
 * transform and the outermost clip. Quads that are fully transparent or miss the clip are dropped;
 * the others are appended in call order, and those outside ambient motion also feed the digest.
 */
#include "engine/render/Canvas.h"

namespace engine {
namespace {

std::array<Vec2, 4> cornersOf(const Rect& rect) {
    return {rect.origin, Vec2{rect.right(), rect.bottom()}, Vec2{rect.right(), rect.top()},
            Vec2{rect.left(), rect.top()}};
}

/// Linear filtering shimmers below half size, so a picture shown that small is drawn from a halved copy.
int halvingsFor(float screenPixelsPerUnit) {
    const float magnification = screenPixelsPerUnit / PixelsPerUnit;
    // A magnification of 0.5 gives one halving and 0.25 gives two, the most there is.
    return magnification > 0.56f ? 0 : magnification > 0.28f ? 1 : 2;
}

constexpr std::uint64_t DigestStart = 0xcbf29ce484222325u;

}  // namespace

void Canvas::begin(Size design, Size pixels) {
    pixels_ = pixels;
    // Design units count up from the bottom, pixels down from the top, hence the negative scale:
    // design y = 0 lands on the pixels' height.
    toPixels_ = Transform::place({0, pixels.height}, 0, {pixels.width / design.width, -pixels.height / design.height});
    clips_.assign(1, Rect{{}, pixels});
    vertices_.clear();
    batches_.clear();
    ambientDepth_ = 0;
    steadyDigest_ = DigestStart;
}

void Canvas::drawTexture(const Brush& brush, const TexturePtr& texture, const Rect& source, const Rect& target) {
    if (!texture || source.isEmpty() || target.isEmpty()) return;
    // The side shrunk most decides: 100 by 100 shown as 50 by 100 gives 0.5.
    const float stretch = std::min(target.size.width / source.size.width, target.size.height / source.size.height);
    addQuad(brush, texture, cornersOf(target), cornersOf(source), stretch);
}

void Canvas::drawTriangle(const Brush& brush, const TexturePtr& texture, const std::array<Vec2, 3>& corners) {
    // Doubling the third corner passes the triangle off as a quad whose second half has no area.
    const std::array<Vec2, 4> quad{corners[0], corners[1], corners[2], corners[2]};
    if (texture) addQuad(brush, texture, quad, quad, 1);
}

void Canvas::fill(const Brush& brush, const Rect& target, Color color) {
    Brush tinted = brush;
    tinted.tint = brush.tint * color;
    addQuad(tinted, nullptr, cornersOf(target), {}, 1);
}

Brush Canvas::snapped(Brush brush, Vec2 point) const {
    const Vec2 inDesign = brush.transform.apply(point);
    const Vec2 inPixels = toPixels_.apply(inDesign);
    // The shift is turned back into design units because `toPixels_` applies after the brush: a
    // point at pixel 10.4 moves by -0.4 pixels.
    brush.transform.origin += toPixels_.applyInverse({std::round(inPixels.x), std::round(inPixels.y)}) - inDesign;
    return brush;
}

void Canvas::pushClip(const Brush& brush, const Rect& area) {
    clips_.push_back(clips_.back().intersection((toPixels_ * brush.transform).bounds(area)));
}

void Canvas::addQuad(const Brush& brush, const TexturePtr& texture, const std::array<Vec2, 4>& corners,
                     const std::array<Vec2, 4>& sources, float stretch) {
    if (brush.tint.a == 0) return;
    const Transform transform = toPixels_ * brush.transform;
    const Size size = texture ? texture->getSize() : Size{1, 1};
    std::array<Vertex, 4> quad;
    Vec2 low = transform.apply(corners[0]);
    Vec2 high = low;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Vec2 position = transform.apply(corners[i]);
        // Source y runs up and v runs down, so y = 0 becomes v = 1.
        quad[i] = {position, brush.tint, {sources[i].x / size.width, 1 - sources[i].y / size.height}};
        low = {std::min(low.x, position.x), std::min(low.y, position.y)};
        high = {std::max(high.x, position.x), std::max(high.y, position.y)};
    }
    const Rect& clip = clips_.back();
    // Leaving before the digest keeps motion wholly outside the clip from counting as a change.
    if (clip.intersection({low, {high.x - low.x, high.y - low.y}}).isEmpty()) return;

    // The flipped y axis can make the determinant negative, hence `abs`.
    const int halvings = halvingsFor(std::sqrt(std::abs(transform.determinant())) * stretch);
    const auto fits = [&](const Batch& batch) {
        return batch.texture == texture && batch.blend == brush.blend && batch.grey == brush.grey && batch.clip == clip;
    };
    // Only the last batch is tried: joining an earlier one would draw this quad beneath those
    // added since.
    if (batches_.empty() || !fits(batches_.back()))
        batches_.push_back({texture, halvings, brush.blend, brush.grey, clip});
    Batch& batch = batches_.back();
    // The quad shown largest decides for the whole batch, or it would blur.
    batch.halvings = std::min(batch.halvings, halvings);
    ++batch.quadCount;
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    if (ambientDepth_ == 0) addToSteadyDigest(batch, quad);
}

void Canvas::notePlacement(const Brush& brush) {
    if (ambientDepth_ > 0) return;
    mixIntoSteadyDigest(&brush.transform, sizeof brush.transform);
    mixIntoSteadyDigest(&brush.tint, sizeof brush.tint);
}

void Canvas::mixIntoSteadyDigest(const void* data, std::size_t size) {
    // FNV-1a; a collision would only show a change one frame later.
    for (const auto* byte = static_cast<const unsigned char*>(data); size > 0; --size, ++byte)
        steadyDigest_ = (steadyDigest_ ^ *byte) * 0x100000001b3u;
}

void Canvas::addToSteadyDigest(const Batch& batch, const std::array<Vertex, 4>& quad) {
    const auto mixIn = [this](const void* data, std::size_t size) { mixIntoSteadyDigest(data, size); };
    const std::uint64_t texture = batch.texture ? batch.texture->getId() : 0;
    mixIn(&texture, sizeof texture);
    // Mixed in for each quad, so the digest does not depend on where batches begin; halvings stay
    // out of it.
    const int state[] = {static_cast<int>(batch.blend), batch.grey ? 1 : 0};
    mixIn(state, sizeof state);
    mixIn(&batch.clip, sizeof batch.clip);
    for (const Vertex& vertex : quad) {
        mixIn(&vertex.position, sizeof vertex.position);
        mixIn(&vertex.color, sizeof vertex.color);
        mixIn(&vertex.uv, sizeof vertex.uv);
    }
}

}  // namespace engine
