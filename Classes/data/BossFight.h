// What the world boss's screen leaves in the store for its battle.
#pragma once

#include <string>

#include "framework/StoredKey.h"

/// The boss, as a role battle string.
inline const StoredKey<std::string> BossUnit{"BOSS_Boss"};

/// The server's ticket for the fight that it granted last, which goes back to it with the result.
inline const StoredKey<std::string> BossFightSeq{"Boss_seq"};
inline const StoredKey<std::string> BossFightBeginTime{"Boss_beginTimeStr"};
