// The role battle string, the text from which a battle builds a unit: "name:HP,AD,DP,SD:skills:strategist".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BattleData.h"

/// The fields of such a string. All but the name may be left out from the right. An empty text is no unit at all, but
/// an empty place in a line-up: check for it before parsing.
struct RoleBattleString {
    /// Written "青龙斩" at level 1 and "2J青龙斩" at any other.
    struct Skill {
        std::string name;
        int level = 1;

        bool operator==(const Skill&) const = default;
    };

    /// Drops a "-suffix" from the name, takes an empty name for 郭嘉, and skips skills below level 1. The names are
    /// not looked up.
    static RoleBattleString parse(std::string_view text);
    /// The shortest text that says all of it.
    std::string toString() const;

    bool operator==(const RoleBattleString&) const = default;

    std::string name;
    std::optional<BattleData> stats;
    std::vector<Skill> skills;
    bool isJunshi = false;  ///< Whether the unit is its team's strategist (军师).
};

/// The string of the same unit as its team's strategist.
std::string markedAsStrategist(std::string_view roleBattleString);
