/*
 * Flattens a canvas into self-contained quads, then compares that list with the one kept from the
 * frame before. Quads that found no match add their bounds to the damage, from the old list as
 * well as the new. The lists are swapped at the end, so the new one becomes the reference for the
 * next call.
 */
#include "engine/render/FrameDiff.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Rounds the edges, not the size, so that rectangles sharing an edge still meet without a gap.
// Edges at 0.4 and 10.6 give x 0 and width 11. The edge named bottom has the smaller y here and
// becomes the first row.
PixelRect wholePixels(const Rect& rect) {
    const auto nearest = [](float value) { return static_cast<int>(std::lround(value)); };
    const int x = nearest(rect.left());
    const int y = nearest(rect.bottom());
    return {x, y, nearest(rect.right()) - x, nearest(rect.top()) - y};
}

/// Every pixel whose centre a quad may cover.
PixelRect pixelsUnder(const std::array<Canvas::Vertex, 4>& corners) {
    float left = corners[0].position.x;
    float right = left;
    float top = corners[0].position.y;
    float bottom = top;
    for (const Canvas::Vertex& corner : corners) {
        left = std::min(left, corner.position.x);
        right = std::max(right, corner.position.x);
        top = std::min(top, corner.position.y);
        bottom = std::max(bottom, corner.position.y);
    }
    if (!(left <= right && top <= bottom)) return {};  // Not a number: nothing is drawn.
    // Converting a float beyond the range of int is undefined, so it is clamped first. Edges at
    // 2.3 and 7.1 then give x 2 and width 6.
    const auto inside = [](float value) { return static_cast<int>(std::clamp(value, -1e6f, 1e6f)); };
    const int x = inside(std::floor(left));
    const int y = inside(std::floor(top));
    return {x, y, inside(std::ceil(right)) - x, inside(std::ceil(bottom)) - y};
}

}  // namespace

bool FrameQuad::looksLike(const FrameQuad& other) const {
    // The upload number is compared, not the texture pointer, since a new texture can reuse an old
    // address. Comparing bytes makes 0.0 and -0.0 differ, which costs only a needless redraw.
    return ink.upload == other.ink.upload && clip == other.clip && blend == other.blend &&
           std::memcmp(corners.data(), other.corners.data(), sizeof corners) == 0;
}

void describeQuads(const Canvas& canvas, const std::vector<Ink>& inks, PixelSize size, std::vector<FrameQuad>& quads) {
    quads.clear();
    // Runs through the vertices of all batches in step with the loops, so a skipped batch must
    // still move it on by four for each quad.
    const Canvas::Vertex* vertex = canvas.getVertices().data();
    const std::vector<Canvas::Batch>& batches = canvas.getBatches();
    const PixelRect frame{0, 0, size.width, size.height};
    for (std::uint32_t b = 0; b < batches.size(); ++b) {
        const Canvas::Batch& batch = batches[b];
        const Ink& ink = inks[b];
        const PixelRect clip = wholePixels(batch.clip).intersection(frame);
        if (ink.clear) {
            vertex += static_cast<std::ptrdiff_t>(batch.quadCount) * 4;
            continue;
        }
        for (int q = 0; q < batch.quadCount; ++q, vertex += 4) {
            FrameQuad& quad = quads.emplace_back();
            std::copy_n(vertex, 4, quad.corners.begin());
            quad.ink = ink;
            quad.clip = clip;
            quad.bounds = pixelsUnder(quad.corners).intersection(clip);
            // An index into the canvas's batches, with skipped ones counted, so it also finds the
            // ink.
            quad.batch = b;
            quad.blend = batch.blend;
            const bool solid =
                std::all_of(vertex, vertex + 4, [](const Canvas::Vertex& corner) { return corner.color.a == 255; });
            // One corner with alpha 254 is enough to make the quad blend.
            quad.opaque = solid && ink.opaque && batch.blend == Blend::Normal;
        }
    }
}

FrameDiff::Change FrameDiff::next(std::vector<FrameQuad>& quads, PixelSize size) {
    Change change{Damage({0, 0, size.width, size.height})};
    if (!holds_ || size != size_) {
        change.damage.addAll();
    } else {
        const QuadMatch match = matchQuads(quads_.size(), quads.size(),
                                           [&](std::size_t i, std::size_t j) { return quads_[i].looksLike(quads[j]); });
        for (std::size_t i = 0; i < quads_.size(); ++i) {
            // A quad that moved is unmatched in both lists: its old place must be uncovered here,
            // and its new place drawn by the loop below.
            if (!match.keptBefore[i]) change.damage.add(quads_[i].bounds);
        }
        for (std::size_t j = 0; j < quads.size(); ++j) {
            if (!match.keptAfter[j]) change.damage.add(quads[j].bounds);
        }
        change.commonStart = match.commonStart;
    }
    // Must follow the matching, which reads both lists.
    std::swap(quads_, quads);
    size_ = size;
    holds_ = true;
    return change;
}

}  // namespace engine
