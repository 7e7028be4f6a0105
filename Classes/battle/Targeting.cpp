#include "battle/Targeting.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "battle/Fighter.h"
#include "engine/base/Random.h"
#include "framework/Text.h"

namespace {

Fighters joined(Fighters first, const Fighters& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

template <typename Test>
Fighters those(const Fighters& units, Test test) {
    Fighters picked;
    std::copy_if(units.begin(), units.end(), std::back_inserter(picked), test);
    return picked;
}

/// The first of the units that no other one beats.
template <typename Beats>
Fighters::const_iterator best(const Fighters& units, Beats beats) {
    return std::min_element(units.begin(), units.end(), beats);
}

bool standsBefore(const Fighter* a, const Fighter* b) {
    return a->getRowIndex() < b->getRowIndex();
}

bool standsBehind(const Fighter* a, const Fighter* b) {
    return standsBefore(b, a);
}

Fighters rowOf(const Fighters& units, const Fighter* member) {
    return those(units, [member](const Fighter* unit) { return unit->getRowIndex() == member->getRowIndex(); });
}

/// Each unit that stands no further back than the one picked so far takes its place on the toss of a coin.
Fighters oneAtTheFront(const Fighters& units) {
    const Fighter* picked = nullptr;
    for (const Fighter* unit : units) {
        if (!picked || (!standsBehind(unit, picked) && engine::randomBelow(2) == 0)) picked = unit;
    }
    return {picked};
}

Fighters frontRow(const Fighters& units) {
    return rowOf(units, *best(units, standsBefore));
}

Fighters backRow(const Fighters& units) {
    return rowOf(units, *best(units, standsBehind));
}

/// Units carry no column, so this is the first unit of the back row and all that follow it.
Fighters sameColumn(const Fighters& units) {
    return {best(units, standsBehind), units.end()};
}

Fighters weakestWounded(const Fighters& units) {
    return {*best(units, [](const Fighter* unit, const Fighter* kept) {
        return unit->getNowHP(true) < kept->getNowHP(true) && unit->getAddHP() < 0;
    })};
}

Fighters highestAttack(const Fighters& units) {
    return {*best(units, [](const Fighter* a, const Fighter* b) { return a->getNowAD(true) > b->getNowAD(true); })};
}

Fighters lowestDefence(const Fighters& units) {
    return {*best(units, [](const Fighter* a, const Fighter* b) { return a->getNowDP(true) < b->getNowDP(true); })};
}

struct Picker {
    std::string_view keyword;
    Fighters (*pick)(const Fighters& candidates);  ///< Never given an empty list.
};

constexpr std::array Pickers{
    Picker{"单体", oneAtTheFront},
    Picker{"前排", frontRow},
    Picker{"后排", backRow},
    Picker{"同列", sameColumn},
    Picker{"血量最少", weakestWounded},
    Picker{"攻击最高", highestAttack},
    // The keyword says "highest defence". Skill tables rely on what it does, not on what it says.
    Picker{"防御最高", lowestDefence},
};

struct Trait {
    std::string_view keyword;
    const std::string& (Fighter::*get)() const;
    std::string_view value;
};

constexpr std::array Traits{
    Trait{"魏国", &Fighter::getGuo, "魏"}, Trait{"蜀国", &Fighter::getGuo, "蜀"}, Trait{"吴国", &Fighter::getGuo, "吴"},
    Trait{"群雄", &Fighter::getGuo, "群"}, Trait{"女性", &Fighter::getSex, "女"}, Trait{"男性", &Fighter::getSex, "男"},
};

Fighters pickFromTeam(const Battlefield::Team& team, std::string_view rule) {
    // Drawing at random is the hit mode's job.
    if (contains(rule, "全体") || contains(rule, "随机")) return team.alive;
    if (contains(rule, "阵亡")) return team.fallen;
    if (team.alive.empty()) return {};
    for (const Picker& picker : Pickers) {
        if (contains(rule, picker.keyword)) return picker.pick(team.alive);
    }
    for (const Trait& trait : Traits) {
        if (!contains(rule, trait.keyword)) continue;
        return those(team.alive, [&trait](const Fighter* unit) { return (unit->*trait.get)() == trait.value; });
    }
    return {};
}

}  // namespace

Fighters getRolesByType(const Battlefield& field, const Fighter& caster, std::string_view rule) {
    if (rule == "本人") return {&caster};
    if (rule == "全体") return joined(field.own.alive, field.enemy.alive);
    if (rule == "所有阵亡") return joined(field.own.fallen, field.enemy.fallen);
    if (contains(rule, "我方")) return pickFromTeam(field.of(caster.getTeamType()), rule);
    if (contains(rule, "敌方")) return pickFromTeam(field.of(opposite(caster.getTeamType())), rule);
    return {};
}
