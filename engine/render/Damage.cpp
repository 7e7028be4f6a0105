#include "engine/render/Damage.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

/// Past this many quads added or removed in the middle, quads are paired by place rather than searched for.
constexpr int MostEdits = 48;

/// The shortest way from one list to the other by adding and removing (E. Myers' greedy search), marking the quads
/// that it keeps. False when it takes more than `MostEdits` steps.
bool matchShortest(std::size_t start, std::size_t before, std::size_t after,
                   const std::function<bool(std::size_t, std::size_t)>& same, QuadMatch& match) {
    const int n = static_cast<int>(before - start);
    const int m = static_cast<int>(after - start);
    const int most = std::min(n + m, MostEdits);
    const int offset = most + 1;
    std::vector<int> ends(2 * static_cast<std::size_t>(most) + 3, 0);
    std::vector<std::vector<int>> history;
    for (int edits = 0; edits <= most; ++edits) {
        history.push_back(ends);
        for (int diagonal = -edits; diagonal <= edits; diagonal += 2) {
            const auto at = [&](int k) -> int& { return ends[static_cast<std::size_t>(k + offset)]; };
            int x = diagonal == -edits || (diagonal != edits && at(diagonal - 1) < at(diagonal + 1))
                        ? at(diagonal + 1)
                        : at(diagonal - 1) + 1;
            int y = x - diagonal;
            while (x < n && y < m && same(start + x, start + y)) ++x, ++y;
            at(diagonal) = x;
            if (x < n || y < m) continue;
            // Walk back through the steps, keeping the runs of alike quads between them.
            for (int step = edits; step >= 0; --step) {
                const std::vector<int>& previous = history[static_cast<std::size_t>(step)];
                const auto was = [&](int k) { return previous[static_cast<std::size_t>(k + offset)]; };
                const int k = x - y;
                const bool down = step > 0 && (k == -step || (k != step && was(k - 1) < was(k + 1)));
                const int fromK = step == 0 ? 0 : down ? k + 1 : k - 1;
                const int fromX = step == 0 ? 0 : was(fromK);
                const int runStart = step == 0 ? 0 : down ? fromX : fromX + 1;
                for (; x > runStart && x - k > 0; --x, --y) {
                    match.keptBefore[start + x - 1] = true;
                    match.keptAfter[start + y - 1] = true;
                }
                x = fromX;
                y = fromX - fromK;
            }
            return true;
        }
    }
    return false;
}

}  // namespace

PixelRect PixelRect::intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::united(const PixelRect& other) const {
    if (other.isEmpty()) return *this;
    if (isEmpty()) return other;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    return {left, top, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - top};
}

void Damage::add(PixelRect rect) {
    std::vector<PixelRect> pending{rect.intersection(bounds_)};
    // Splitting and merging settle in a few steps; past this many, what is left is merged whole.
    for (int steps = 0; !pending.empty(); ++steps) {
        const PixelRect next = pending.back();
        pending.pop_back();
        if (next.isEmpty()) continue;
        if (steps > 64 * static_cast<int>(MostRects)) {
            rects_.push_back(next);
            mergeLeastWasteful(rects_.size() - 1);
            continue;
        }
        const auto cheap = [&](const PixelRect& kept) { return wastes(next, kept) <= PixelsPerRect; };
        const auto overlapping = std::find_if(
            rects_.begin(), rects_.end(), [&](const PixelRect& kept) { return !next.intersection(kept).isEmpty(); });
        if (overlapping != rects_.end() && !cheap(*overlapping)) {
            // Only what the other leaves uncovered: the bands above and below it, and the pieces to its sides.
            const PixelRect overlap = next.intersection(*overlapping);
            const int right = next.x + next.width;
            const int bottom = next.y + next.height;
            pending.push_back({next.x, next.y, next.width, overlap.y - next.y});
            pending.push_back({next.x, overlap.y + overlap.height, next.width, bottom - overlap.y - overlap.height});
            pending.push_back({next.x, overlap.y, overlap.x - next.x, overlap.height});
            pending.push_back(
                {overlap.x + overlap.width, overlap.y, right - overlap.x - overlap.width, overlap.height});
            continue;
        }
        // A close neighbour is merged when the union overlaps nothing else.
        const auto neighbour = overlapping != rects_.end()
                                   ? overlapping
                                   : std::find_if(rects_.begin(), rects_.end(), [&](const PixelRect& kept) {
                                         if (!cheap(kept)) return false;
                                         const PixelRect merged = next.united(kept);
                                         return std::none_of(rects_.begin(), rects_.end(), [&](const PixelRect& third) {
                                             return &third != &kept && !merged.intersection(third).isEmpty();
                                         });
                                     });
        if (neighbour == rects_.end()) {
            rects_.push_back(next);
        } else {
            pending.push_back(next.united(*neighbour));
            rects_.erase(neighbour);
        }
    }
    while (rects_.size() > MostRects) mergeLeastWasteful();
}

long long Damage::wastes(const PixelRect& a, const PixelRect& b) {
    return a.united(b).area() - a.area() - b.area() + a.intersection(b).area();
}

/// Merges the two rectangles whose union covers least that neither does, then whatever that union overlaps. With
/// `one`, that rectangle is one of the two.
void Damage::mergeLeastWasteful(std::size_t one) {
    std::size_t first = 0;
    std::size_t second = 1;
    long long leastWaste = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            if (one != NoRect && i != one && j != one) continue;
            const long long waste = wastes(rects_[i], rects_[j]);
            if (waste < leastWaste) {
                leastWaste = waste;
                first = i;
                second = j;
            }
        }
    }
    if (rects_.size() < 2) return;
    PixelRect merged = rects_[first].united(rects_[second]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(second));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(first));
    for (bool grew = true; grew;) {
        const auto other = std::find_if(rects_.begin(), rects_.end(),
                                        [&](const PixelRect& kept) { return !merged.intersection(kept).isEmpty(); });
        grew = other != rects_.end();
        if (grew) {
            merged = merged.united(*other);
            rects_.erase(other);
        }
    }
    rects_.push_back(merged);
}

QuadMatch matchQuads(std::size_t before, std::size_t after, const std::function<bool(std::size_t, std::size_t)>& same) {
    QuadMatch match{std::vector<bool>(before), std::vector<bool>(after)};
    std::size_t start = 0;
    while (start < before && start < after && same(start, start)) ++start;
    std::size_t endBefore = before;
    std::size_t endAfter = after;
    while (endBefore > start && endAfter > start && same(endBefore - 1, endAfter - 1)) --endBefore, --endAfter;
    match.commonStart = start;
    std::fill(match.keptBefore.begin(), match.keptBefore.begin() + static_cast<std::ptrdiff_t>(start), true);
    std::fill(match.keptAfter.begin(), match.keptAfter.begin() + static_cast<std::ptrdiff_t>(start), true);
    std::fill(match.keptBefore.begin() + static_cast<std::ptrdiff_t>(endBefore), match.keptBefore.end(), true);
    std::fill(match.keptAfter.begin() + static_cast<std::ptrdiff_t>(endAfter), match.keptAfter.end(), true);
    // Quads that move in place (a swaying figure) keep the list's length; added and removed ones change it.
    if (endBefore - start == endAfter - start) {
        for (std::size_t i = start; i < endBefore; ++i) match.keptBefore[i] = match.keptAfter[i] = same(i, i);
        return match;
    }
    matchShortest(start, endBefore, endAfter, same, match);
    return match;
}

}  // namespace engine
