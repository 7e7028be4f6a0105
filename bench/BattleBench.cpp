// What a five-against-five battle costs without drawing: a frame, its set-up, and memory over many in a row.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "tests/battle/LineUps.h"
#include "tests/battle/WatchedBattle.h"
#include "tests/support/GameDriver.h"

namespace {

struct Arena : GameDriver {
    Arena() {
        enterGame();
        storeFiveAgainstFive();
    }

    void fight() {
        const WatchedBattle* battle = WatchedBattle::start(true);
        while (battle->results.empty()) step();
    }
};

/// The mean over whole battles, up to their decision. The budget is 0.2 ms.
void Frame(benchmark::State& state) {
    Arena game;
    const WatchedBattle* battle = WatchedBattle::start(true);
    for (auto _ : state) {
        Director::get().step();
        if (!battle->getIsOver()) continue;
        state.PauseTiming();
        battle = WatchedBattle::start(true);
        game.step();
        state.ResumeTiming();
    }
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond)->Iterations(100'000);

void SetUp(benchmark::State& state) {
    Arena game;
    for (auto _ : state) {
        WatchedBattle::start();
        game.step();
    }
}
BENCHMARK(SetUp)->Unit(benchmark::kMillisecond);

/// The heap in use after the same battle has been fought 20 times, and how it has grown 200 battles later.
void Memory(benchmark::State& state) {
    Arena game;
    const auto heapKilobytes = [&game] {
        // The driver's own records grow with every line logged, sound played and request sent.
        game.forgetHistory();
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
    };
    for (int i = 0; i < 20; ++i) game.fight();
    const double before = heapKilobytes();
    for (auto _ : state) game.fight();
    state.counters["heap_kB"] = before;
    state.counters["growth_kB"] = heapKilobytes() - before;
}
BENCHMARK(Memory)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
