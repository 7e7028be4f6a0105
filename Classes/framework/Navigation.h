// Opening screens by name. A caller stores the keys that the next screen reads, and calls GoToScene.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/SceneNames.h"
#include "framework/StoredKey.h"

namespace engine {
class Node;
}

/// The name that the last switch asked for.
inline const StoredKey<std::string> NowScene{"NOW_SCENE"};

/// The mode whose screen was opened last, as a BattleMode ("ZD" is 战斗, battle).
inline const StoredKey<int> ZDType{"ZD_Type", 0};
enum class BattleMode { Exploration, Campaign, Arena, Tower, WorldBoss };

using ScreenCallback = std::function<void(engine::Node& screen)>;

/// Opens the screen 0.2 s from now and then hands it to `configure`. A second call within that time changes where the
/// first one leads. A name without a screen shows that the feature is not open.
void GoToScene(std::string_view name, ScreenCallback configure = {});

/// One row of the scene table.
struct SceneEntry {
    enum class Mode {
        Replace,  ///< A Scene that takes the place of the running one, with its own music.
        Overlay,  ///< Any node, added to the running scene.
    };

    std::string name;
    Mode mode = Mode::Replace;
    std::function<std::shared_ptr<engine::Node>()> build;
    /// Empty for a screen that starts a track of its own.
    std::string music = "zhucheng.mp3";
    /// Stored before the screen is built.
    std::optional<BattleMode> battleMode;
};

/// The application delegate installs the table at launch.
void setSceneTable(std::vector<SceneEntry> table);
const std::vector<SceneEntry>& getSceneTable();
