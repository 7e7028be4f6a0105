/*
 * Keeps one registry that loads the stored pieces when it is constructed, and lists them by type
 * and strength.
 */
#include "data/Equip2Tool.h"

#include <algorithm>

#include "data/SaveSlots.h"
#include "framework/LazyInstance.h"
#include "items/ItemNames.h"

namespace {
LazyInstance<Equip2Tool> instance;
}

Equip2Tool* Equip2Tool::getInstance() {
    return &instance.get();
}

void Equip2Tool::destroyInstance() {
    // Retiring comes before the drop, because a screen may still hold plain pointers to these
    // pieces and must no longer change the store through them.
    if (Equip2Tool* registry = instance.peek()) registry->pieces_.retireAll();
    instance.drop();
}

Equip2Tool::Equip2Tool() {
    for (const int objectID : objectIDsBelowMarks(itemtype::AllEquipment)) pieces_.add(Equip2::createRole(objectID));
}

std::vector<Equip2*> Equip2Tool::getEquipByType(std::string_view type) const {
    std::vector<Equip2*> pieces =
        pieces_.filter([&](const Equip2* piece) { return type == AllTypes || piece->getType() == type; });
    // The sort is stable, so pieces of equal score keep the order in which the filter returned
    // them.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Equip2* a, const Equip2* b) {
        return a->getDataWithBaoshi().getSorce() > b->getDataWithBaoshi().getSorce();
    });
    return pieces;
}
