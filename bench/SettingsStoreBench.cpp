// What a set costs beside the one write that it cannot do without. Compare the rows of a single run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "tests/support/TemporaryFolder.h"

namespace {

std::string keyNumbered(std::int64_t number) {
    return "SaveRole_" + std::to_string(100'000 + number);
}

void bareAppend(benchmark::State& state) {
    engine::JournalRecord record;
    record.addSet(keyNumbered(0), 1);
    const std::string_view bytes = record.seal();
    const TemporaryFolder folder;
    const int file = open((folder / "bare").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    for ([[maybe_unused]] auto step : state) benchmark::DoNotOptimize(write(file, bytes.data(), bytes.size()));
    close(file);
}

/// Visits every key of a store of the given size in turn. Folds are part of the cost.
template <typename Visit>
void overStore(benchmark::State& state, const Visit& visit) {
    const TemporaryFolder folder;
    engine::SettingsStore store(folder.path());
    std::vector<std::string> keys;
    for (std::int64_t i = 0; i < state.range(0); ++i) store.setInt(keys.emplace_back(keyNumbered(i)), 0);
    store.flush();
    int count = 0;
    for ([[maybe_unused]] auto step : state) {
        ++count;
        visit(store, keys[count % keys.size()], count);
    }
}

void setChanged(benchmark::State& state) {
    overStore(state, [](auto& store, const std::string& key, int count) { store.setInt(key, count); });
}

void setUnchanged(benchmark::State& state) {
    overStore(state, [](auto& store, const std::string& key, int) { store.setInt(key, 0); });
}

BENCHMARK(bareAppend)->UseRealTime();
BENCHMARK(setChanged)->Arg(100)->Arg(20'000)->UseRealTime();
BENCHMARK(setUnchanged)->Arg(100)->Arg(20'000)->UseRealTime();

}  // namespace
