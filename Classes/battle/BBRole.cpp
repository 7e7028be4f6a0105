/*
 * Keeps the fighting state of one unit, from its battle string to its death. Packets come in
 * through beHurt, which either turns them into buffs or queues them; update takes them from the
 * queue and passes them to addHP or applyDamage, and the latter ends in doDie when no hit points
 * are left. Wounds and healing are one running sum, read with getAddHP and written with setAddHP,
 * on top of stats that stay as they were parsed. AttEnd and turnEnd move the buffs' two clocks,
 * and what the buffs then do to the unit comes back through beHurt.
 */
#include "battle/BBRole.h"

#include <algorithm>

#include "battle/FloatingText.h"
#include "battle/RoleHeadInfo.h"
#include "battle/RoleMoveHead.h"
#include "data/BUFFTool.h"
#include "data/RoleBattleString.h"
#include "data/SkillTool.h"
#include "engine/base/Format.h"
#include "engine/scene/Action.h"
#include "engine/ui/TextAtlas.h"
#include "framework/Counters.h"
#include "framework/Numbers.h"
#include "framework/Sound.h"
#include "items/CIcon.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "items/HeroPanel.h"

using namespace engine;

namespace {

constexpr char EnemiesDefeated[] = "击败";
constexpr int GlideTag = 1;

// Takes the first skill that the table knows: of an unknown and a known one, the second is chosen.
// The result is null if none is known.
const HeloSkill* firstKnownSkill(const RoleBattleString& unit) {
    for (const RoleBattleString::Skill& named : unit.skills) {
        if (const HeloSkill* skill = SkillTool::getInstance()->getSkill(named.name)) return skill;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<BBRole> BBRole::create(std::string_view roleBattleString) {
    return roleBattleString.empty() ? nullptr : engine::create<BBRole>(roleBattleString);
}

BBRole::BBRole(std::string_view roleBattleString) {
    const RoleBattleString unit = RoleBattleString::parse(roleBattleString);
    // The name may come from another player's arena record, so it can be anything.
    hero_ = findDaoju<Daoju_Role>(unit.name);
    if (!hero_) hero_ = findDaoju<Daoju_Role>(RoleBattleString::parse("").name);
    // Without even the default hero the profile stays empty. init then returns false because hero_
    // is null, and the other methods rely on that when they use hero_ unchecked.
    if (!hero_) return;
    profile_ = {
        .name = hero_->getName(),
        .guo = hero_->getGuo(),
        .sex = hero_->getSex(),
        .stats = unit.stats.value_or(BattleData{}),
        .skill = firstKnownSkill(unit),
        .isJunShi = unit.isJunshi,
    };
}

bool BBRole::init() {
    scheduleUpdate();
    return hero_ != nullptr;
}

void BBRole::reshInit() {
    // Has to come before updateBuff, which does nothing for the dead and would leave the old
    // effects_ in force.
    isDie_ = false;
    setAddHP(0);
    // The counter runs upwards, so a full one means that the skill is ready.
    addCD_ = getCD();
    buffs_ = {};
    updateBuff();
    stance_ = home_;
    setPosition(home_.targetPos);
    setScale(home_.actorScale);
    setLocalZOrder(home_.actorZOrder);
    if (moveHead_) moveHead_->reshInit();
}

// The new stance counts at once, while the node still moves. The z-order changes only at the end,
// so a glide that is replaced halfway never applies its own. The tag lets this stop the earlier
// glide without touching other actions.
void BBRole::glideTo(const Stance& stance, float seconds) {
    stance_ = stance;
    stopActionByTag(GlideTag);
    runAction(act::sequence({
                  act::together({act::moveTo(seconds, stance.targetPos), act::scaleTo(seconds, stance.actorScale)}),
                  act::call([this, z = stance.actorZOrder] { setLocalZOrder(z); }),
              }),
              GlideTag);
}

// The marker and the card only leave their parents. The unit still owns them, which keeps the
// pointers from getMoveHead and getInfoHead valid.
void BBRole::vanish() {
    if (moveHead_) moveHead_->removeFromParent();
    if (infoHead_) infoHead_->removeFromParent();
    stopAllActions();
    setVisible(false);
}

void BBRole::beHurt(const HurtStrut& packet) {
    if (isDie_) return;
    if (const BUFF* row = BUFFTool::getInstance()->getBuff(packet.state)) {
        addBuff(buffFromPacket(*row, packet));
    } else {
        pendingPackets_.push_back(packet);
    }
}

void BBRole::update(float /*seconds*/) {
    if (pendingPackets_.empty()) return;
    // Counted before the packet is taken out, so it includes the one being shown: three waiting
    // packets pass on 3, 2 and 1 if no others arrive.
    const int queueLength = static_cast<int>(pendingPackets_.size());
    const HurtStrut packet = std::move(pendingPackets_.front());
    pendingPackets_.pop_front();
    if (packet.value < 0) {
        // A negative value heals: -50 adds 50. The saturating subtraction also copes with the
        // lowest int, which a plain minus sign would overflow.
        addHP(saturatingSubtract(0, packet.value));
    } else if (packet.state == hurtstate::Heal) {
        addHP(packet.value);
    } else if (packet.value > 0) {
        applyDamage(packet, queueLength);
    }
}

void BBRole::applyDamage(const HurtStrut& packet, int queueLength) {
    const bool isPlain = packet.state.empty();
    // A plain hit has no state, and its factor decides the outcome: 0 misses, and a value of 300
    // with factor 2 does 600 as a double hit. A miss ends here, without sound or flinch. A packet
    // with a state ignores the factor and does its value as it stands.
    if (isPlain && packet.attDouble <= 0) return floating::showMiss(*this, queueLength);

    const int damage = isPlain ? saturate(std::int64_t{packet.value} * packet.attDouble) : packet.value;
    if (isPlain && packet.attDouble > 1) {
        floating::showDoubleHit(*this, getTeamType(), damage, queueLength);
    } else {
        floating::showDamage(*this, damage, isPlain, queueLength);
    }
    if (!isPlain && packet.state != hurtstate::Skill) floating::showWord(*this, packet.state, 0.7f);

    setAddHP(saturatingSubtract(getAddHP(), damage));
    playSound("sound/hurt.wav");
    if (getNowHP(true) < 1) {
        doDie();
    } else {
        playAnimateCallBack(RoleAnimation::Flinch);
    }
}

void BBRole::addHP(int amount) {
    if (amount == 0) return;
    setAddHP(saturatingAdd(getAddHP(), amount));
    floating::showHeal(*this, amount);
}

void BBRole::doDie() {
    if (isDie_) return;
    playSound("sound/die1.wav");
    if (getTeamType() == Side::Enemy) addCountByKey(EnemiesDefeated, 1);
    // Must be called before isDie_ is set, because the dead play nothing. The check at the top
    // keeps a second call from counting the enemy twice.
    playAnimateCallBack(RoleAnimation::Die);
    isDie_ = true;
    if (buffIcons_) buffIcons_->setString("");
}

void BBRole::AttEnd() {
    tickBuffs(buffclock::Actions);
}

void BBRole::turnEnd() {
    // Counts up and stops when full: with a getCD of 3, a counter at 1 goes to 2, 3 and then stays
    // at 3.
    addCD_ = std::min(addCD_ + 1, getCD());
    tickBuffs(buffclock::Turns);
}

void BBRole::tickBuffs(std::string_view clock) {
    // A packet from a buff is treated like one from an opponent: it waits in the queue unless its
    // state names a buff. updateBuff follows, so that effects_ takes in what the tick changed.
    for (const HurtStrut& packet : buffs_.tick(clock)) beHurt(packet);
    updateBuff();
}

// Two buffs are not stored. Immunity shows only its word, and Hasten pushes the marker along the
// action bar once, if there is a marker. The others go into buffs_ and last there.
void BBRole::addBuff(const BUFF& buff) {
    floating::showWord(*this, buff.name, 1.f / 3);
    if (buff.name == buffname::Immunity) return;
    if (buff.name != buffname::Hasten) {
        buffs_.add(buff, getHP());
    } else if (moveHead_) {
        moveHead_->addXDT(static_cast<float>(buff.value));
    }
    showBuffEffects(buff);
}

void BBRole::updateBuff() {
    if (isDie_) return;
    effects_ = buffs_.refresh();
    refreshBuffDisplay();
}

NodePtr BBRole::getRoleBattleNode() const {
    return createHeroPanel({
        .icon = hero_->getIcon2(),
        .name = getRoleName(),
        .statLines = {format("血量:  %d/%d", getNowHP(true), getNowHP(false)),
                      format("攻击:  %d/%d", getNowAD(true), getNowAD(false)),
                      format("防御:  %d/%d", getNowDP(true), getNowDP(false)),
                      format("速度:  %d/%d", getNowSD(true), getNowSD(false))},
        .skills = {getHeloSkill()},
    });
}
