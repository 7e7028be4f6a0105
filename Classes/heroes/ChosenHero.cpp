/*
 * Resolves the stored hero id that the hero screens share, falling back to an owned hero.
 */
#include "heroes/ChosenHero.h"

#include "data/RoleTool.h"

Role2* chosenHero() {
    if (Role2* hero = RoleTool::getInstance()->getRoleByID(ChooseRoleId.get())) return hero;
    const std::vector<Role2*> owned = RoleTool::getInstance()->getHeloByType(herofilter::All);
    return owned.empty() ? nullptr : owned.front();
}
