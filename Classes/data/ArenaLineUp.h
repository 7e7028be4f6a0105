// What the arena's screens share: who the opponent is, and the form in which a line-up travels through the server.
#pragma once

#include <string>
#include <vector>

#include "data/BattleData.h"
#include "framework/StoredKey.h"

class JsonValue;

/// The opponent of the next arena battle.
inline const StoredKey<int> VsPlayerUserId{"vsPlayerUserId", -1};
inline const StoredKey<int> VsPlayerLevel{"vsPlayerLevel"};
inline const StoredKey<std::string> VsPlayerName{"vsPlayerName"};

struct ArenaUnit {
    static ArenaUnit fromJson(const JsonValue& record);

    /// The role battle string, up to the skill.
    std::string toBattleString() const;

    int heroId = 0;
    std::string name;
    BattleData stats;
    std::string skill;  ///< Empty for none.
    int slot = 0;
    bool isJunshi = false;
};

/// The compact JSON that the server keeps as the player's defending team.
std::string writeArenaLineUp(const std::vector<ArenaUnit>& units);
