/*
 * Turns an action into a list of packets and applies none of them: the fighters are only read. The
 * skill's data, or the defaults of a plain attack, become a recipe, and a Judge then runs its
 * steps over one shared result. Their order matters. The hits leave behind the total, the overflow
 * and the last unit hit, which the separate states read; the link then divides the packets that
 * exist by then, and the doubling works on the shares. Hits and states both get their value from
 * createHurtStruct.
 */
#include "battle/Judging.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/Damage.h"
#include "battle/Fighter.h"
#include "data/HeloSkill.h"
#include "engine/base/Random.h"
#include "framework/Numbers.h"
#include "framework/Text.h"

namespace {

constexpr char OfDamage[] = "伤害值百分比";
constexpr char Struck[] = "被攻击者";
constexpr char Caster[] = "释放者";

/// How an action hits. The defaults are those of a plain attack.
struct Recipe {
    std::string targetRule = "敌方单体";
    bool hitsAtRandom = false;
    int hits = 1;
    // The value is a percentage under the default key, so 100 is the full damage. The multiplier
    // is fetched once for each recipe, so all hits of one action share it.
    HurtStrut hit{.value = 100, .attDouble = Fighter::getDouleAtt()};
    std::string hitKey = OfDamage;
    // Its value of 0 under a percentage key comes out as 0 again, which is how a plain attack
    // leaves the amount to the buff's row.
    HurtStrut state;
    std::string stateKey = OfDamage;
};

// The state's packet gets no name here: rollState fills it in anew for each unit.
Recipe recipeOf(const HeloSkill& skill) {
    return {
        .targetRule = skill.getDoType(),
        .hitsAtRandom = skill.getAttType() == "随机",
        .hits = skill.getHurtCount(),
        .hit = {.value = skill.getHurtNum(), .attDouble = Fighter::getDouleAtt(), .state = hurtstate::Skill},
        .hitKey = skill.getHurtNumSrc(),
        .state = {.value = skill.getStateNum(),
                  .stateType = skill.getStateTurnType(),
                  .stateTurn = skill.getStateTurn()},
        .stateKey = skill.getStateNumType(),
    };
}

// Takes the packet by value, so that one template can be addressed to several units in turn.
HurtStrut addressedTo(const Fighter& unit, HurtStrut packet) {
    packet.teamType = unit.getTeamType();
    packet.teamIndex = unit.getTeamIndex();
    return packet;
}

/// Works one action out, step by step.
class Judge {
public:
    Judge(const Battlefield& field, const Fighter& actor, Recipe recipe)
        : field_(field), actor_(actor), skill_(actor.getHeloSkill()), recipe_(std::move(recipe)) {
        // Must read recipe_, because the parameter has been moved from. The targets are settled
        // once here, before the first hit, and stay the same for all of them.
        result_.targets = getRolesByType(field, actor, recipe_.targetRule);
    }

    // With 400 hit points left and 15 percent the packet's value is 60. The multiplier has to be
    // 1, since 0 would make it a miss. The cost stays out of total_, so 吸血 heals nothing for it.
    void woundCaster(int percent) {
        const int cost = percentOf(actor_.getNowHP(true), percent);
        result_.hurts.push_back(addressedTo(actor_, {.value = cost, .attDouble = 1}));
    }

    // Three hits on two targets make six packets, or three when each hit draws its target at
    // random; the same unit may then be drawn again. The check for no targets also keeps
    // randomBelow from being asked for a number below 0.
    void dealHits() {
        const Fighters& targets = result_.targets;
        for (int i = 0; i < recipe_.hits && !targets.empty(); ++i) {
            if (recipe_.hitsAtRandom) {
                hit(*targets[engine::randomBelow(static_cast<int>(targets.size()))]);
            } else {
                for (const Fighter* target : targets) hit(*target);
            }
        }
    }

    // Must follow dealHits, whose total_, overflow_ and lastHit it reads.
    void dealSeparateStates() {
        if (!skill_ || statesGoWithHits()) return;
        for (const Fighter* unit : separateStateTargets()) {
            // The pointer leads into the list of hurts and holds only until the next packet is
            // added, so the value is set at once.
            HurtStrut* packet = rollState(*unit);
            if (packet && packet->state == "伤害溢出") {
                // A negative overflow means that the last hit left its target some hit points. A
                // last hit of 120 on a unit with 80 left overflows by 40, of which a state of 50
                // percent passes on 20. A last hit always comes from the targets, so front()
                // exists when it is asked for.
                const bool spared = overflow_ < 0 || (result_.lastHit && unit == result_.targets.front());
                packet->value = spared ? 0 : percentOf(overflow_, recipe_.state.value);
            } else if (packet && packet->state == "吸血") {
                // Negative, because that is what makes a packet a heal: 30 percent of a total of
                // 200 becomes -60. This replaces the value that createHurtStruct worked out.
                packet->value = saturatingSubtract(0, percentOf(total_, recipe_.state.value));
            }
        }
    }

    /// Spreads what hurts a linked team over all of it.
    void shareOverLink() {
        const Side defenders = opposite(actor_.getTeamType());
        const Battlefield::Team& team = field_.of(defenders);
        const int count = static_cast<int>(team.alive.size());
        if (!team.linked || count < 2) return;
        // Takes the old list out and leaves an empty one, so that packets can be added while the
        // old ones are walked.
        for (HurtStrut& packet : std::exchange(result_.hurts, {})) {
            if (packet.teamType != defenders || packet.value <= 0) {
                result_.hurts.push_back(packet);
                continue;
            }
            // The remainder is dropped: 100 over three units is 33 each. At least 1 is kept, or a
            // 2 over five units would become 0.
            packet.value = std::max(1, packet.value / count);
            for (const Fighter* unit : team.alive) result_.hurts.push_back(addressedTo(*unit, packet));
        }
    }

    // Goes by the unit that each packet is addressed to. After a share-out over a mixed team, a
    // share of 33 becomes 66 only for members of that kingdom.
    void doubleAgainst(std::string_view kingdom) {
        for (HurtStrut& packet : result_.hurts) {
            for (const Fighter* unit : field_.of(packet.teamType).alive) {
                if (unit->getTeamIndex() != packet.teamIndex || unit->getGuo() != kingdom) continue;
                packet.value = saturatingAdd(packet.value, packet.value);
            }
        }
    }

    // Moves the result out, so it has to be the last call on a Judge.
    Judgement takeResult() { return std::move(result_); }

private:
    // Needs an exact match. A longer text that merely contains the word names a separate rule,
    // which separateStateTargets resolves.
    bool statesGoWithHits() const { return skill_ && skill_->getStateDoType() == Struck; }

    void hit(const Fighter& target) {
        result_.lastHit = &target;
        // This reference must not be used after rollState below, which adds to the same list and
        // may move its packets.
        const HurtStrut& packet =
            result_.hurts.emplace_back(createHurtStruct(actor_, target, recipe_.hit, recipe_.hitKey));
        // Multiplied in 64 bits, so that a huge product is clamped instead of overflowing. A miss
        // has the multiplier 0 and so rolls no state.
        const int damage = saturate(std::int64_t{packet.value} * packet.attDouble);
        total_ = saturatingAdd(total_, damage);
        overflow_ = saturatingSubtract(damage, target.getNowHP(true));
        if (statesGoWithHits() && damage > 0) rollState(target);
    }

    /// The state's packet, already among the others; null when the roll fails.
    HurtStrut* rollState(const Fighter& target) {
        // Works on a copy, so the name rolled for one unit does not carry over to the next. The
        // callers have checked that there is a skill.
        HurtStrut packet = recipe_.state;
        packet.state = skill_->getSkillCreateState();
        if (packet.state.empty()) return nullptr;
        return &result_.hurts.emplace_back(createHurtStruct(actor_, target, packet, recipe_.stateKey));
    }

    Fighters separateStateTargets() const {
        const std::string& text = skill_->getStateDoType();
        if (contains(text, Struck)) {
            // What remains of the text is a target rule, applied from the place of the last unit
            // hit. If nothing was hit, nobody gets the state.
            const std::string rule = replaced(text, Struck, "");
            if (rule.empty()) return result_.targets;
            return result_.lastHit ? getRolesByType(field_, *result_.lastHit, rule) : Fighters{};
        }
        return text == Caster ? Fighters{&actor_} : getRolesByType(field_, actor_, replaced(text, Caster, ""));
    }

    const Battlefield& field_;
    const Fighter& actor_;
    const HeloSkill* skill_;
    Recipe recipe_;
    Judgement result_;
    int total_ = 0;
    int overflow_ = 0;  ///< By how much the last hit exceeded what its target had left.
};

int quantityOf(const Fighter& caster, const Fighter& target, std::string_view key) {
    const Fighter& source = contains(key, Caster) ? caster : target;
    const bool current = contains(key, "当前");
    if (contains(key, "攻击力")) return source.getNowAD(current);
    if (contains(key, "生命值")) return source.getNowHP(current);
    if (contains(key, "防御力")) return source.getNowDP(current);
    if (contains(key, "速度")) return source.getNowSD(current);
    // Damage belongs to the pair, so it is worked out from caster to target whichever of them the
    // key names. A key that names no quantity gives 0.
    return contains(key, "伤害") ? caster.getHurtDamage(&target) : 0;
}

}  // namespace

Judgement judgeAction(const Battlefield& field, const Fighter& actor, const ZDAction& action) {
    const HeloSkill* skill = action.isSkill() ? actor.getHeloSkill() : nullptr;
    // Anything that is neither a castable skill nor a plain attack gives an empty judgement, with
    // no targets and a null lastHit.
    if (!skill && action.actionName != actionname::Attack) return {};

    Judge judge(field, actor, skill ? recipeOf(*skill) : Recipe{});
    if (skill && skill->getSkillName() == "苦肉计") judge.woundCaster(15);
    judge.dealHits();
    judge.dealSeparateStates();
    judge.shareOverLink();
    if (action.actionName == "起兵反曹") judge.doubleAgainst("魏");
    return judge.takeResult();
}

// With 百分比 the incoming value is a percentage that the result replaces: 150 of a quantity of 200
// becomes 300. Without it the incoming value is dropped and the whole quantity taken.
HurtStrut createHurtStruct(const Fighter& caster, const Fighter& target, HurtStrut packet, std::string_view key) {
    const int quantity = quantityOf(caster, target, key);
    packet.value = contains(key, "百分比") ? percentOf(quantity, packet.value) : quantity;
    return addressedTo(target, std::move(packet));
}

Stance strikingStance(Side side, int reach, const Stance& home, const Stance& atTarget) {
    constexpr float CentreScale = 0.44f;
    // Whatever the reach, the actor takes the target's depth, even when it strikes from its own
    // place.
    const int z = atTarget.actorZOrder;
    if (reach == reach::InPlace) return {home.targetPos, home.actorScale, z};
    if (reach == reach::Centre) return {FieldCentre, CentreScale, z};
    if (reach == reach::PastCentre) return {{side == Side::Own ? 600 : 450, FieldCentre.y}, CentreScale, z};
    // The gap scales with the actor's size at home: a reach of 100 is 100 at scale 0.5 and 50 at
    // scale 0.25. It is cut to a whole number.
    const float gap = std::trunc(static_cast<float>(reach) * (home.actorScale / 0.5f));
    return {atTarget.targetPos - engine::Vec2{gap * facing(side), 0}, atTarget.actorScale, z};
}
