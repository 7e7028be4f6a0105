// The stored flags by which the tutorial knows where it stands. Screens outside it set and read some of them.
#pragma once

#include "framework/StoredKey.h"

namespace tutorial {

/// The opening story is still to be played.
inline const StoredKey<bool> StoryDue{"登场", true};
/// The story has given the player their first hero.
inline const StoredKey<bool> HasFirstHero{"获得黄盖", false};
/// The player is to be asked for a name. While it has no value, that holds for whoever has never chosen one.
inline const StoredKey<bool> NamingDue{"创建角色名"};

/// Both are set for a new player: the tavern (酒馆) and exploration (探索) have not been introduced. Exploration starts
/// no battles meanwhile. No lesson clears either.
inline const StoredKey<bool> TavernIsNew{"XSYD_JG", false};
inline const StoredKey<bool> ExplorationIsNew{"XSYD_TS", false};

}  // namespace tutorial
