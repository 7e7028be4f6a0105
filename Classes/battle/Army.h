// Everything that one side has in a battle.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/BBRole.h"
#include "battle/Formation.h"
#include "battle/Souls.h"
#include "data/BUFF.h"
#include "data/LineUp.h"

struct Army {
    bool isHaveTeamBuff(std::string_view name) const {
        return std::any_of(teamBuffs.begin(), teamBuffs.end(), [name](const BUFF& buff) { return buff.name == name; });
    }

    /// By formation slot; null for an empty one. The dead keep their slots.
    std::array<std::shared_ptr<BBRole>, LineUpSize> roles;
    /// In slot order, as of the latest check: the living, and those whom that very check found dead.
    std::vector<BBRole*> liveRoles;
    std::vector<BBRole*> dieRoles;

    Formation formation;
    Souls souls;
    /// What the side's skills have left in force. Each has the tag of its skill's field effects as its id.
    std::vector<BUFF> teamBuffs;
};
