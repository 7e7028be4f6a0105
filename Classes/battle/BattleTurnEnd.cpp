// The end of a turn: souls, team buffs, cooldowns and automatic skills.
#include <optional>

#include "battle/BaseZDScene.h"
#include "battle/FieldEffect.h"
#include "battle/RoleHeadInfo.h"
#include "battle/RoleMoveHead.h"
#include "engine/base/Random.h"

// The order matters: souls are earned while `nowRole_` still names the unit that acted, cards are
// lit by the new totals, and the automatic skill comes last because it goes by the cards.
void BaseZDScene::turnAdd() {
    attackBusy_ = false;
    earnSouls();
    if (nowRole_) nowRole_->getMoveHead()->reshInit();
    nowRole_ = nullptr;
    // Counting from -1, the first turn to end shows 0.
    setText(sceneNode_, "AtlasLabel_1", ++turnCount_);
    // `earnSouls` writes the counts directly; passing them through the setters brings them within
    // their limits and onto the screen.
    setEyHunCount(ey_.souls.hunCount);
    setMyHunCount(my_.souls.hunCount);

    expireTeamBuffs(my_);
    expireTeamBuffs(ey_);
    for (BBRole* unit : allRoles_) {
        unit->turnEnd();
        if (unit->getIsDie()) continue;
        // A cost equal to the souls at hand is enough: 3 souls light a skill that costs 3.
        unit->getInfoHead()->setCouldDoSkill(unit->getSP() <= army(unit->getTeamType()).souls.hunCount);
    }
    castAutomaticSkill();
}

void BaseZDScene::earnSouls() {
    const int segments = widget(sceneNode_, "ListView_16")->getChildrenCount();
    // Stays empty when no unit acted, and then neither side counts as the acting one.
    std::optional<Side> actingSide;
    if (nowRole_) actingSide = nowRole_->getTeamType();
    for (const Side side : {Side::Own, Side::Enemy}) {
        Souls& souls = army(side).souls;
        souls = afterTurn(souls, side, actingSide, segments);
        if (actingSide == side && nowRole_->getRoleName() == SoulGatherer) ++souls.hunCount;
    }
}

void BaseZDScene::expireTeamBuffs(Army& side) {
    for (BUFF& buff : side.teamBuffs) {
        buff.metTurn(1);
        // A buff that stands at exactly 0 is still in force; it goes once it has fallen below.
        if (buff.stateTurn >= 0) continue;
        dismissFieldEffect(*panelUp_, buff.id);
        dismissFieldEffect(*panelDown_, buff.id);
    }
    // Erased after the loop, since removing entries inside it would invalidate its iterators.
    std::erase_if(side.teamBuffs, [](const BUFF& buff) { return buff.stateTurn < 0; });
}

/// Strategists come first; then the slots take turns from a random one on.
void BaseZDScene::castAutomaticSkill() {
    const auto casts = [this](BBRole* unit) {
        // The cast stands last because it pays and starts the skill; the tests before it change
        // nothing. An empty slot gives null and is passed over.
        return unit && unit->getIsAuto() && unit->getInfoHead()->getCouldPlaySkill() && doRoleHelloSkill(unit);
    };
    for (BBRole* strategist : junShiRoles_) {
        if (casts(strategist)) return;
    }
    const int first = engine::randomBelow(LineUpSize);
    for (int i = 0; i < LineUpSize; ++i) {
        // Wraps round, so each slot is tried once. With six slots and a start at 4 the order is 4,
        // 5, 0, 1, 2, 3.
        const int slot = (first + i) % LineUpSize;
        // Within a slot the player's unit is tried before the enemy's, and the first cast ends the
        // search.
        if (casts(getRole(Side::Own, slot)) || casts(getRole(Side::Enemy, slot))) return;
    }
}
