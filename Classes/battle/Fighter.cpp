/*
 * Derives a unit's present values from its stats, damage, buffs and elapsed turns, with the sums
 * held within an int.
 */
#include "battle/Fighter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/Damage.h"
#include "data/HeloSkill.h"
#include "framework/Numbers.h"

namespace {

constexpr int BaseSpeed = 150;

}  // namespace

int Fighter::getSP() const {
    return profile_.skill ? profile_.skill->getSP() : 0;
}

int Fighter::getCD() const {
    return profile_.skill ? profile_.skill->getCD() : 0;
}

void Fighter::setAddHP(int offset) {
    // Not the very lowest int, so that the damage taken can be negated.
    addHP_ = std::clamp(offset, -std::numeric_limits<int>::max(), 0);
}

int Fighter::getNowHP(bool current) const {
    // Damage may exceed the full points: 500 with an offset of -700 reads as 0, while getAddHP
    // still says -700.
    return std::max(0, saturatingAdd(getHP(), current ? addHP_ : 0));
}

int Fighter::getNowAD(bool current) const {
    return saturatingAdd(getAD(), current ? effects_.addAD : 0);
}

int Fighter::getNowDP(bool current) const {
    return saturatingAdd(getDP(), current ? effects_.addDP : 0);
}

int Fighter::getNowSD(bool current) const {
    // Ahead of the sum, so that a stun or sleep cancels the base speed too, even when the caller
    // asks for the value without buffs.
    if (effects_.isYunXuan || effects_.isShuiMian) return 0;
    return saturate(std::int64_t{getSD()} + (current ? effects_.addSD : 0) + BaseSpeed);
}

int Fighter::getNowCD(bool current) const {
    // A cooldown of 3 with 1 turn gone leaves 2; turns beyond the third leave 0.
    return std::max(0, getCD() - (current ? addCD_ : 0));
}

int Fighter::getHurtDamage(const Fighter* target) const {
    return target ? plainHitDamage(getNowAD(true), target->getNowDP(true)) : 0;
}
