// What every screen change and every spend asks of the game's data. The argument is the size of the catalogue: the cost
// must not grow with it. The tables' files are emptied once they are loaded, so reading one again would show as an
// error.

#include <benchmark/benchmark.h>

#include "data/UserData.h"
#include "items/Inventory.h"
#include "tests/support/SampleTables.h"
#include "tests/support/ScratchGameData.h"

namespace {

constexpr int PlayerLevel = 30;

class LoadedCatalogue : ScratchGameData {
public:
    explicit LoadedCatalogue(std::int64_t itemCount) {
        for (const auto& [name, rows] : sample::catalogue()) writeTable(name, rows);

        // The items that are looked up come last, where a search from the front would find them latest.
        std::vector<std::string> items;
        for (int id = 1000; id < 1000 + itemCount; ++id)
            items.push_back(sample::plainItem(id, "杂物" + std::to_string(id), "道具"));
        int id = 0;
        for (const char* name : {item::Ingots, item::Level, item::Experience, item::ExperienceNeeded}) {
            items.push_back(sample::plainItem(++id, name, "计数"));
        }
        writeTable("WJ_Daoju", sample::rows(items));

        std::vector<std::string> levels;
        for (int level = 1; level <= 60; ++level) levels.push_back(sample::level(level, 100 * level));
        writeTable("WJ_UserLevel", sample::rows(levels));

        setDaojuByName(item::Level, PlayerLevel);
        UserData::getInstance()->judeLevel();
        for (const char* file : {"Json/WJ_Daoju.json", "Json/WJ_UserLevel.json"}) {
            engine::files::write(*engine::files::find(file), "");
        }
    }
};

void lookUpByName(benchmark::State& state) {
    const LoadedCatalogue catalogue(state.range(0));
    for ([[maybe_unused]] auto pass : state) benchmark::DoNotOptimize(getDaojuByName(item::Ingots));
    if (getDaojuByName(item::Ingots)->isMystery()) state.SkipWithError("the catalogue was read again");
}

/// The usual check, with too little experience for the next level.
void checkLevel(benchmark::State& state) {
    const LoadedCatalogue catalogue(state.range(0));
    for ([[maybe_unused]] auto pass : state) benchmark::DoNotOptimize(UserData::getInstance()->judeLevel());
}

/// The check after a launch, which walks the table and stores the row.
void checkLevelAfterLaunch(benchmark::State& state) {
    const LoadedCatalogue catalogue(state.range(0));
    for ([[maybe_unused]] auto pass : state) {
        setDaojuByName(item::ExperienceNeeded, 0);
        benchmark::DoNotOptimize(UserData::getInstance()->judeLevel());
    }
    if (getDaojuCountByNmme(item::ExperienceNeeded) == 0) state.SkipWithError("the level table was read again");
}

BENCHMARK(lookUpByName)->Arg(500)->Arg(5000);
BENCHMARK(checkLevel)->Arg(500)->Arg(5000);
BENCHMARK(checkLevelAfterLaunch)->Arg(500)->Arg(5000);

}  // namespace
