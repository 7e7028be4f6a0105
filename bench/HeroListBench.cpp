// What the hero list costs, up to its first frame's draw list, as the player's heroes multiply. 500 should take under
// 50 ms, and the heroes a second should stay about level.

#include <benchmark/benchmark.h>

#include "data/Role2.h"
#include "engine/render/Canvas.h"
#include "heroes/HeloPan.h"
#include "items/DaojuTool.h"
#include "tests/support/GameDriver.h"

namespace {

void openHeroList(benchmark::State& state) {
    GameDriver game;
    game.enterGame();
    const std::vector<const Daoju*> kinds = getDaojusByType(itemtype::Hero);
    for (int i = 0; i < state.range(); ++i)
        doGetRole(kinds[i % kinds.size()]->getName(), 4)->getRoleData()->star = i % 13;

    engine::Canvas canvas;
    for ([[maybe_unused]] auto opening : state) {
        Director::get().replaceScene(create<HeloPan>());
        game.step();
        Director::get().draw(canvas, DesignSize);
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}

BENCHMARK(openHeroList)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
