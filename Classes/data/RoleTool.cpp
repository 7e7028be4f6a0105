/*
 * Keeps one registry of the owned heroes, built from the used save slots at first request, and
 * answers with filtered or sorted lists of them. The lists hold plain pointers, while the roster
 * keeps ownership.
 */
#include "data/RoleTool.h"

#include <algorithm>
#include <optional>

#include "data/Quality.h"
#include "data/SaveSlots.h"
#include "framework/LazyInstance.h"
#include "items/ItemNames.h"

namespace {
LazyInstance<RoleTool> instance;
}

RoleTool* RoleTool::getInstance() {
    return &instance.get();
}

void RoleTool::destroyInstance() {
    // Peeking avoids loading every hero just to retire them. Retiring has to come before the drop,
    // while the roster can still be reached.
    if (RoleTool* registry = instance.peek()) registry->heroes_.retireAll();
    instance.drop();
}

RoleTool::RoleTool() {
    // A slot for which createRole gives null is passed over by add.
    for (const int objectID : objectIDsBelowMarks(itemtype::Hero)) heroes_.add(Role2::createRole(objectID));
}

std::vector<Role2*> RoleTool::getHeloByType(std::string_view kind, std::string_view value) {
    std::vector<Role2*>& all = heroes_.listed();
    if (kind == herofilter::All) return all;
    if (kind == herofilter::Kingdom) return heroes_.filter([&](const Role2* hero) { return hero->getGuo() == value; });
    if (kind == herofilter::Quality) {
        const std::optional<int> label = labelOfGrade(value);
        return heroes_.filter([&](const Role2* hero) { return !label || hero->getLabel() == *label; });
    }
    if (kind == herofilter::Stars || kind == herofilter::Power) {
        const auto figure = kind == herofilter::Stars ? &Role2::getStar : &Role2::getScore;
        const bool rising = value == herofilter::Ascending;
        // Being stable, sorts can be chained: sorting by power and then by stars leaves heroes
        // with equal stars in order of power.
        std::stable_sort(all.begin(), all.end(), [&](const Role2* a, const Role2* b) {
            return rising ? (a->*figure)() < (b->*figure)() : (a->*figure)() > (b->*figure)();
        });
        return all;
    }
    return heroes_.filter([&](const Role2* hero) { return hero->getName() == kind; });
}
