// Everything that one side has in a battle.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle/BBRole.h"
#include "battle/Formation.h"
#include "battle/Souls.h"
#include "data/BUFF.h"
#include "data/LineUp.h"

struct Army {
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
