// What telling two frames apart costs, and how much of the frame it leaves to draw again, where quads come and go
// among 300 that stay. Only Damage.h is used, so that the same file measures an earlier build's matcher too.
//
// `match/` times the matcher alone, `damage/` also the gathering of the damaged rectangles. Counters: `kept`, the
// quads of the new frame found unchanged (of 300 that stay, or fewer where some were removed); `redrawn`, the area of
// the damaged rectangles, in areas of the frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Damage.h"

namespace {

using engine::Damage;
using engine::PixelRect;

constexpr PixelRect Frame{0, 0, 1048, 640};

struct Quad {
    int id;
    PixelRect bounds;
};

/// 300 squares of 24 pixels on a grid that fills the frame.
std::vector<Quad> grid() {
    std::vector<Quad> quads;
    for (int i = 0; i < 300; ++i) quads.push_back({i, {12 + i % 20 * 52, 10 + i / 20 * 42, 24, 24}});
    return quads;
}

/// `removed` of the grid's quads taken out, from its start on, and `added` quads put among them, from its end back.
std::vector<Quad> changed(int added, int removed) {
    std::vector<Quad> quads = grid();
    for (int r = 0; r < removed; ++r) quads.erase(quads.begin() + 10 + r * 250 / std::max(removed, 1));
    for (int a = 0; a < added; ++a) {
        const auto at = static_cast<std::ptrdiff_t>(
            quads.size() - 3 - static_cast<std::size_t>(a) * (quads.size() - 6) / static_cast<std::size_t>(added));
        quads.insert(quads.begin() + at, {1000 + a, {40 + a * 7 % 20 * 52, 36 + a * 7 / 20 % 15 * 42, 10, 6}});
    }
    return quads;
}

/// Each quad of the second frame moved by a pixel, but every `still`th.
std::vector<Quad> swayed(int still) {
    std::vector<Quad> quads = grid();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        if (i % static_cast<std::size_t>(still) == 0) continue;
        quads[i].id += 2000;
        quads[i].bounds.x += 1;
    }
    return quads;
}

/// Matches the quads of the grid with those of `after`, and, with `damage`, also gathers the damaged rectangles.
void tellApart(benchmark::State& state, const std::vector<Quad>& after, bool damage) {
    const std::vector<Quad> before = grid();
    std::size_t kept = 0;
    double redrawn = 0;
    for ([[maybe_unused]] auto frame : state) {
        const engine::QuadMatch match = engine::matchQuads(
            before.size(), after.size(), [&](std::size_t i, std::size_t j) { return before[i].id == after[j].id; });
        kept = static_cast<std::size_t>(std::count(match.keptAfter.begin(), match.keptAfter.end(), true));
        benchmark::DoNotOptimize(kept);
        if (!damage) continue;
        Damage damaged(Frame);
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (!match.keptBefore[i]) damaged.add(before[i].bounds);
        }
        for (std::size_t j = 0; j < after.size(); ++j) {
            if (!match.keptAfter[j]) damaged.add(after[j].bounds);
        }
        redrawn = 0;
        for (const PixelRect& rect : damaged.getRects()) redrawn += static_cast<double>(rect.area());
    }
    state.counters["kept"] = static_cast<double>(kept);
    if (damage) state.counters["redrawn"] = redrawn / static_cast<double>(Frame.area());
}

const bool registered = [] {
    const std::pair<const char*, std::vector<Quad>> cases[] = {
        {"nothing_changed", grid()},
        {"scattered_48_added", changed(48, 0)},
        {"scattered_49_added", changed(49, 0)},
        {"scattered_65_added", changed(65, 0)},
        {"scattered_200_added", changed(200, 0)},
        {"one_removed_one_added", changed(1, 1)},
        {"ten_removed_ten_added", changed(10, 10)},
        {"all_but_every_seventh_swayed", swayed(7)},
    };
    for (const auto& [name, after] : cases) {
        benchmark::RegisterBenchmark((std::string("match/") + name).c_str(), tellApart, after, false);
        benchmark::RegisterBenchmark((std::string("damage/") + name).c_str(), tellApart, after, true);
    }
    return true;
}();

}  // namespace
