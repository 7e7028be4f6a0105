/*
 * Cuts the area into horizontal bands at the gaps' lower and upper edges, then walks each band
 * from left to right and covers what the gaps leave.
 */
#include "tutorial/Cover.h"

#include <algorithm>
#include <utility>

using engine::Rect;

std::vector<Rect> coverAround(const Rect& area, const std::vector<Rect>& gaps) {
    std::vector<Rect> inside;
    std::vector<float> edges{area.bottom(), area.top()};
    for (const Rect& gap : gaps) {
        // Clipping keeps the edges within the area, so no band can reach outside it.
        const Rect part = gap.intersection(area);
        if (part.isEmpty()) continue;
        inside.push_back(part);
        edges.push_back(part.bottom());
        edges.push_back(part.top());
    }
    std::sort(edges.begin(), edges.end());
    // Equal edges would make bands of no height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // In each band between two edges, the gaps that cross it leave spans of x free; the rest of the band is covered.
    std::vector<Rect> cover;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const float low = edges[band];
        const float high = edges[band + 1];
        std::vector<std::pair<float, float>> spans;
        for (const Rect& gap : inside) {
            // No gap begins or ends inside a band, so one that passes this test crosses its full
            // height. Gaps that only touch the band are left out.
            if (gap.bottom() < high && gap.top() > low) spans.emplace_back(gap.left(), gap.right());
        }
        std::sort(spans.begin(), spans.end());
        float x = area.left();
        for (const auto& [from, to] : spans) {
            if (from > x) cover.push_back({{x, low}, {from - x, high - low}});
            // Spans may overlap, so x must not move back. In an area from 0 to 10, spans 2-5 and
            // 4-6 leave 0-2 and 6-10 covered.
            x = std::max(x, to);
        }
        if (x < area.right()) cover.push_back({{x, low}, {area.right() - x, high - low}});
    }
    return cover;
}
