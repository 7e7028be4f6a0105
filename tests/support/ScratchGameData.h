// The game's data without the game: for tests and benchmarks of rules that need no screen.
#pragma once

#include <optional>
#include <string>

#include "data/Registries.h"
#include "engine/base/Files.h"
#include "engine/store/SettingsStore.h"
#include "framework/CUserDefault.h"
#include "tests/support/TemporaryFolder.h"

/// While one lives, the rules work on an empty save and see no tables but those written here.
class ScratchGameData {
public:
    ScratchGameData() {
        engine::files::setFolders(folder_ / "res", folder_.path());
        restart();
    }
    ~ScratchGameData() {
        resetGameData();
        CUserDefault::getInstance()->useStore(nullptr);
    }
    ScratchGameData(const ScratchGameData&) = delete;
    ScratchGameData& operator=(const ScratchGameData&) = delete;

    engine::SettingsStore& store() { return *store_; }

    /// `rows` are JSON objects joined by ",". Whatever was loaded before is forgotten.
    void writeTable(const std::string& name, const std::string& rows) {
        writeResource("Json/" + name + ".json", "{\"" + name + "\": [" + rows + "]}");
    }

    void writeResource(const std::string& path, const std::string& content) {
        engine::files::write(folder_ / "res" / path, content);
        resetGameData();
    }

    /// As if the game had been closed and started again: only what reached the disk is left.
    void restart() {
        resetGameData();
        store_.emplace(folder_ / "save");
        CUserDefault::getInstance()->useStore(&*store_);
    }

private:
    TemporaryFolder folder_;
    std::optional<engine::SettingsStore> store_;
};
