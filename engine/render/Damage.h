// What a frame changed against the frame before: which quads are new or gone, and the pixels that those cover.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

/// Whole pixels from the top left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(width) * height; }
    PixelRect intersection(const PixelRect& other) const;
    /// The smallest rectangle that holds both; an empty one adds nothing.
    PixelRect united(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

/// The pixels to draw again, as rectangles that do not overlap, so that no pixel is drawn twice. Two rectangles are
/// merged when their union adds fewer pixels than one rectangle more would cost; otherwise each keeps only its own
/// pixels, so that changes far apart, a few falling petals, say, are drawn again without the space between them.
class Damage {
public:
    /// A rectangle more costs a change of clip and one more call for every batch that meets it, a few of them: on a
    /// software rasteriser about as much as drawing this many pixels again, with the layers below them.
    static constexpr long long PixelsPerRect = 2048;
    /// Rectangles beyond this many are merged, the pair that wastes least first.
    static constexpr std::size_t MostRects = 32;

    explicit Damage(PixelRect bounds = {}) : bounds_(bounds) {}

    /// Adds a rectangle, clipped to the bounds.
    void add(PixelRect rect);
    void addAll() { add(bounds_); }
    void clear() { rects_.clear(); }

    bool isEmpty() const { return rects_.empty(); }
    const std::vector<PixelRect>& getRects() const { return rects_; }
    const PixelRect& getBounds() const { return bounds_; }

private:
    static long long wastes(const PixelRect& a, const PixelRect& b);
    static constexpr std::size_t NoRect = ~std::size_t{0};
    void mergeLeastWasteful(std::size_t one = NoRect);

    PixelRect bounds_;
    std::vector<PixelRect> rects_;
};

/// Which quads of two frames, lists in drawing order, look alike and keep their order among themselves: those need not
/// be drawn again where nothing else changed. The quads left out of `kept` are the ones that changed.
struct QuadMatch {
    /// A search for the fewest quads added and removed gives up once it has found no way within this many. Past the
    /// first search, quads alike at the same distance from the end of both lists are kept (those that stood still
    /// among others that moved in place), and the quads between them are searched apart. A search that gives up there
    /// keeps the quads alike on the way that got furthest, up to its last pair of them, and the next goes on from it.
    static constexpr int EditsPerSearch = 32;
    /// The searches compare at most this many pairs for each quad of the two lists beyond their alike start and end;
    /// once they have, the quads left are paired by place.
    static constexpr std::size_t ComparisonsPerQuad = 64;

    std::vector<bool> keptBefore;
    std::vector<bool> keptAfter;
    /// How many quads at the start are alike in both.
    std::size_t commonStart = 0;
};

/// `same(i, j)` tells whether quad i of the frame before looks like quad j of this one. The match found is a common
/// subsequence of the two lists: the longest one where at most `QuadMatch::EditsPerSearch` quads were added or removed
/// between their alike start and end, and otherwise one found as `QuadMatch` tells, at a cost bounded by the lists'
/// length.
QuadMatch matchQuads(std::size_t before, std::size_t after, const std::function<bool(std::size_t, std::size_t)>& same);

}  // namespace engine
