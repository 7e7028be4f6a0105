#include "engine/render/Damage.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

/// Pairs of quads that the searches of a match may still compare.
struct Budget {
    std::size_t left;
    const std::function<bool(std::size_t, std::size_t)>& same;

    bool alike(std::size_t i, std::size_t j) {
        if (left == 0) return false;
        --left;
        return same(i, j);
    }
};

/// Where a search has got to: how far into each list.
struct Reach {
    std::size_t before;
    std::size_t after;
    bool done;
};

/// Searches for the fewest quads added and removed between the lists from `from` to their ends (E. Myers' greedy
/// search), for at most `QuadMatch::EditsPerSearch` of them, and marks the quads kept up to where it got: the end of
/// both lists, or, where it gave up, the last pair of alike quads on the way that got furthest along them.
Reach searchShortest(Reach from, std::size_t endBefore, std::size_t endAfter, Budget& budget, QuadMatch& match) {
    const int n = static_cast<int>(endBefore - from.before);
    const int m = static_cast<int>(endAfter - from.after);
    const int most = std::min(n + m, QuadMatch::EditsPerSearch);
    const int offset = most + 1;
    const auto width = 2 * static_cast<std::size_t>(most) + 3;
    // The ends reached on each diagonal after each number of edits, a row for each, to walk back through.
    std::vector<int> history((static_cast<std::size_t>(most) + 1) * width);
    const auto row = [&](int edits) { return history.data() + static_cast<std::size_t>(edits) * width + offset; };
    int edits = 0;
    int diagonal = 0;
    bool done = false;
    int whole = -1;  // The last round of edits that the budget let run whole.
    for (; edits <= most && budget.left > 0; ++edits) {
        int* const ends = row(edits);
        const int* const was = edits > 0 ? row(edits - 1) : nullptr;
        for (diagonal = -edits; diagonal <= edits; diagonal += 2) {
            int x = 0;
            if (was) {
                x = diagonal == -edits || (diagonal != edits && was[diagonal - 1] < was[diagonal + 1])
                        ? was[diagonal + 1]
                        : was[diagonal - 1] + 1;
            }
            int y = x - diagonal;
            while (x < n && y < m && budget.alike(from.before + x, from.after + y)) ++x, ++y;
            ends[diagonal] = x;
            if (x >= n && y >= m) {
                done = true;
                break;
            }
        }
        if (done) break;
        if (budget.left > 0) whole = edits;
    }
    if (!done) {
        // The furthest point that the last whole round reached within both lists; of those as far, the one nearest
        // the diagonal on which the lists end, which adds as many quads as the list grows by, or removes as many.
        if (whole < 0) return {from.before, from.after, false};
        edits = whole;
        int furthest = -1;
        for (int k = -edits; k <= edits; k += 2) {
            const int x = row(edits)[k];
            const int y = x - k;
            if (x > n || y < 0 || y > m || x + y < furthest) continue;
            if (x + y > furthest || std::abs(k - (n - m)) < std::abs(diagonal - (n - m))) diagonal = k;
            furthest = x + y;
        }
        if (furthest < 0) return {from.before, from.after, false};
    }
    // Walks back through the edits, keeping the runs of alike quads between them. A search that gave up ends where
    // its last run does, so that the next one starts from a pair of alike quads rather than from a guess among edits
    // that go equally far.
    int x = row(edits)[diagonal];
    int k = diagonal;
    Reach reach{from.before + static_cast<std::size_t>(x), from.after + static_cast<std::size_t>(x - k), done};
    bool runFound = done;
    for (int step = edits; step >= 0; --step) {
        int fromX = 0;
        int fromK = 0;
        int runStart = 0;
        if (step > 0) {
            const int* const was = row(step - 1);
            const bool down = k == -step || (k != step && was[k - 1] < was[k + 1]);
            fromK = down ? k + 1 : k - 1;
            fromX = was[fromK];
            runStart = down ? fromX : fromX + 1;
        }
        if (!runFound && x > runStart && x - k > 0) {
            runFound = true;
            reach = {from.before + static_cast<std::size_t>(x), from.after + static_cast<std::size_t>(x - k), false};
        }
        for (; x > runStart && x - k > 0; --x) {
            match.keptBefore[from.before + static_cast<std::size_t>(x) - 1] = true;
            match.keptAfter[from.after + static_cast<std::size_t>(x - k) - 1] = true;
        }
        x = fromX;
        k = fromK;
    }
    return reach;
}

/// Searches from `from` to the ends, each search going on from where the last gave up, until one gets there. Where one
/// finds no way on, or the budget is spent, the quads left are paired by place.
void searchOn(Reach from, std::size_t endBefore, std::size_t endAfter, Budget& budget, QuadMatch& match) {
    while (from.before < endBefore && from.after < endAfter) {
        const Reach next = searchShortest(from, endBefore, endAfter, budget, match);
        if (next.done) return;
        if (next.before + next.after == from.before + from.after) break;
        from = next;
    }
    for (; from.before < endBefore && from.after < endAfter; ++from.before, ++from.after)
        match.keptBefore[from.before] = match.keptAfter[from.after] = budget.same(from.before, from.after);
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
    if (start == endBefore || start == endAfter) return match;  // Only added, or only removed.
    Budget budget{QuadMatch::ComparisonsPerQuad * (endBefore - start + endAfter - start), same};
    const Reach first = searchShortest({start, start, false}, endBefore, endAfter, budget, match);
    if (first.done) return match;
    // Many changed: quads alike at the same distance from the end of both lists, those that stood still among others
    // that moved in place, are kept, and the quads between them searched apart.
    Reach gap = first;
    const std::size_t tail = std::min(endBefore - first.before, endAfter - first.after);
    for (std::size_t i = endBefore - tail, j = endAfter - tail; i < endBefore; ++i, ++j) {
        if (!same(i, j)) continue;
        searchOn(gap, i, j, budget, match);
        match.keptBefore[i] = match.keptAfter[j] = true;
        gap = {i + 1, j + 1, false};
    }
    searchOn(gap, endBefore, endAfter, budget, match);
    return match;
}

}  // namespace engine
