/*
 * Turns the buffs held by one unit into stat sums, flags and damage packets. Adding or cleansing
 * changes just the list, and ticking just the countdowns; the totals follow when refresh sums the
 * list anew. Refresh also drops what has run out, so it belongs after a tick.
 */
#include "battle/BuffList.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "battle/Damage.h"
#include "framework/Numbers.h"

namespace {

struct Modifier {
    int BuffEffects::*sum;
    std::string_view raisedBy;
    std::string_view loweredBy;
    char raisedIcon;
    char loweredIcon;
};

constexpr std::array Modifiers{
    Modifier{&BuffEffects::addAD, "加攻", "减攻", '0', '1'},
    Modifier{&BuffEffects::addDP, "加防", "减防", '2', '3'},
    Modifier{&BuffEffects::addSD, "加速", "减速", '8', '9'},
};

// Types 2 and -2 both act over time: type -2 with value 60 gives a packet of 60, while type -1
// gives an empty one.
HurtStrut getHurtByBuff(const BUFF& buff) {
    constexpr int OverTime = 2;
    if (std::abs(buff.buffType) != OverTime) return {};
    return {.value = buff.value, .state = buff.stateType};
}

}  // namespace

std::string BuffEffects::iconText() const {
    std::string icons;
    for (const Modifier& modifier : Modifiers) {
        const int sum = this->*modifier.sum;
        if (sum != 0) icons += sum > 0 ? modifier.raisedIcon : modifier.loweredIcon;
    }
    return icons;
}

BUFF buffFromPacket(const BUFF& row, const HurtStrut& packet) {
    BUFF buff = row;
    // Zero or an empty string in the packet leaves the row's own entry standing, so a packet
    // cannot set a value to 0.
    if (packet.value != 0) buff.value = packet.value;
    if (packet.stateTurn != 0) buff.stateTurn = packet.stateTurn;
    if (!packet.stateType.empty()) buff.stateType = packet.stateType;
    return buff;
}

void BuffList::add(BUFF buff, int fullHP) {
    if (buff.name == "清除增益") {
        std::erase_if(buffs_, [](const BUFF& held) { return held.buffType > 0; });
    } else if (buff.name == "清除减益") {
        std::erase_if(buffs_, [](const BUFF& held) { return held.buffType < 0; });
    } else {
        // The share becomes a fixed amount here, once: 5 percent of 2000 full hit points is stored
        // as 100, and tick hands that out unchanged.
        if (buff.name == "灼烧" || buff.name == "中毒" || buff.name == "出血")
            buff.value = percentOf(fullHP, buff.value);
        buffs_.push_back(std::move(buff));
    }
}

std::vector<HurtStrut> BuffList::tick(std::string_view clock) {
    std::vector<HurtStrut> packets;
    for (BUFF& buff : buffs_) {
        if (buff.stateType != clock) continue;
        buff.metTurn(1);
        packets.push_back(getHurtByBuff(buff));
    }
    return packets;
}

BuffEffects BuffList::refresh() {
    BuffEffects effects;
    for (const BUFF& buff : buffs_) {
        for (const Modifier& modifier : Modifiers) {
            int& sum = effects.*modifier.sum;
            if (buff.name == modifier.raisedBy) sum = saturatingAdd(sum, buff.value);
            if (buff.name == modifier.loweredBy) sum = saturatingSubtract(sum, buff.value);
        }
        if (buff.name == "晕眩") effects.isYunXuan = true;
        if (buff.name == "睡眠") effects.isShuiMian = true;
        if (buff.name == "封印") effects.isXDFY = true;
    }
    // Exactly 0 is dropped: a buff with a negative duration stays in force, though lasts answers
    // false for it.
    std::erase_if(buffs_, [](const BUFF& buff) { return buff.stateTurn == 0; });
    return effects;
}

bool BuffList::lasts(int id) const {
    return std::any_of(buffs_.begin(), buffs_.end(),
                       [id](const BUFF& buff) { return buff.id == id && buff.stateTurn > 0; });
}
