/*
 * Moves pieces on and off heroes and renews the scores this changes, with putOnBestPieces making
 * its changes through putOn.
 */
#include "heroes/Outfit.h"

#include <algorithm>

#include "data/Equip2Tool.h"
#include "data/Role2.h"
#include "data/UserData.h"

namespace {

int powerOf(const Equip2& piece) {
    return piece.getDataWithBaoshi().getSorce();
}

Equip2* bestFreePiece(const char* type) {
    const std::vector<Equip2*> strongestFirst = Equip2Tool::getInstance()->getEquipByType(type);
    // Relies on the order of the list: the first piece that fits is taken as the best.
    const auto found = std::find_if(strongestFirst.begin(), strongestFirst.end(), [](const Equip2* piece) {
        return !piece->getPutRole() && piece->getPutLevel() <= getUserLevel();
    });
    return found == strongestFirst.end() ? nullptr : *found;
}

}  // namespace

void putOn(Role2& hero, Equip2& piece) {
    // Must be read before the piece changes hands, or the hero who loses it could not be found.
    Role2* formerWearer = piece.getPutRole();
    hero.putOnEquip2(&piece);
    hero.reshScore();
    if (formerWearer) formerWearer->reshScore();
}

void takeOff(Role2& hero, Equip2& piece) {
    hero.takeOffEquip2(&piece);
    hero.reshScore();
}

void putOnBestPieces(Role2& hero) {
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
        const Equip2* worn = hero.getEquip2(slot);
        Equip2* best = bestFreePiece(SlotTypes[slot]);
        // At equal power the worn piece stays.
        if (best && (!worn || powerOf(*best) > powerOf(*worn))) putOn(hero, *best);
    }
}
