// Playing an action: judging it, stepping up, and turning the actor's animation events into effects and damage.
#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/BaseZDScene.h"
#include "battle/Judging.h"
#include "data/HeloSkill.h"
#include "items/Daoju_Role.h"

namespace {

Battlefield::Team surveyTeam(const Army& army) {
    Battlefield::Team team{.fallen = {army.dieRoles.begin(), army.dieRoles.end()}};
    for (const BBRole* unit : army.liveRoles) {
        // `liveRoles` dates from the last roll call, and a unit may have died since.
        if (!unit->getIsDie()) team.alive.push_back(unit);
    }
    team.linked = army.isHaveTeamBuff(buffname::Link);
    return team;
}

/// Where an action's effects are shown: on each of its targets, or once over a whole side.
struct EffectPlan {
    bool onEachTarget = true;
    std::optional<Side> overSide;
    Vec2 scale;
};

// A plain attack shows its effects on each target. For a skill the play node decides: on each
// target, once over the caster's side, or once over the opposite side. With any other value both
// fields stay unset and the skill shows neither projectile nor impact.
EffectPlan planEffects(const BBRole& actor, const ZDAction& action) {
    const Side side = actor.getTeamType();
    const HeloSkill* skill = action.isSkill() ? actor.getHeloSkill() : nullptr;
    const float scale = skill ? skill->getSkillEffScale() : actor.getRoleDaoju()->getAttEffScale();
    EffectPlan plan{.scale = {facing(side) * scale, scale}};
    if (!skill) return plan;
    plan.onEachTarget = skill->getPlayNode() == "单人动画";
    if (skill->getPlayNode() == "我方动画") plan.overSide = side;
    if (skill->getPlayNode() == "敌方动画") plan.overSide = opposite(side);
    return plan;
}

Vec2 middleOf(Side side) {
    return {side == Side::Own ? 220 : 820, 380};
}

void fly(Node& effect, Vec2 scale, Vec2 from, Vec2 to) {
    effect.setScale(scale.x, scale.y);
    effect.setPosition(from);
    // A flight straight to the right has the angle 0 and gives a rotation of -180. One straight to
    // the left gives about -360, a full turn, which leaves the picture as it was drawn.
    effect.setRotation(-(std::atan2(to.y - from.y, to.x - from.x) / 3.14f * 180 + 180));
    effect.runAction(act::sequence({act::moveTo(0.15f, to), act::removeSelf()}));
}

}  // namespace

// Fills in the packets, raises the targets and works out where the actor has to stand. `strike`
// calls it each time an action begins or begins again, so an action that still has valid packets
// returns early and keeps its earlier stance as well.
void BaseZDScene::doJudeAction(ZDAction& action) {
    // An attack that a skill interrupted keeps its packets, unless the skill felled one of its targets.
    const auto hasFallen = [this](const HurtStrut& packet) { return targetOf(packet)->getNowHP(true) < 1; };
    if (!action.hurts.empty() && std::none_of(action.hurts.begin(), action.hurts.end(), hasFallen)) return;

    const BBRole& actor = *actorOf(action);
    Judgement judgement = judgeAction({surveyTeam(my_), surveyTeam(ey_)}, actor, action);
    action.hurts = std::move(judgement.hurts);

    // A skill lifts those whom it concerns above the dimming mask.
    const int lift = action.isSkill() ? maskSprite_->getLocalZOrder() : 1;
    const auto unitOf = [this](const Fighter* fighter) {
        return getRole(fighter->getTeamType(), fighter->getTeamIndex());
    };
    // Stays the goal when nobody in particular was hit last: the centre of the field, at the
    // actor's own scale.
    Stance atTarget{FieldCentre, actor.getScaleY(), actor.getHome().actorZOrder};
    for (const Fighter* target : judgement.targets) {
        // Each pass overwrites the depth, so the actor goes by the last target in the list.
        atTarget.actorZOrder = unitOf(target)->getHome().actorZOrder + lift;
        unitOf(target)->setLocalZOrder(atTarget.actorZOrder);
    }
    if (judgement.lastHit) {
        // It is away from home when this action has interrupted its attack.
        const BBRole& target = *unitOf(judgement.lastHit);
        atTarget = {target.getStance().targetPos, target.getHome().actorScale, atTarget.actorZOrder};
    }

    const Daoju_Role& hero = *actor.getRoleDaoju();
    const int length = action.isSkill() ? hero.getSkillLen() : hero.getAttLen();
    const bool staysPut = length == reach::InPlace;
    // An actor that strikes on the spot starts from where it stands now, which need not be its
    // home. Any other reach is measured from its home.
    action.stance = strikingStance(action.teamType, length, staysPut ? actor.getStance() : actor.getHome(), atTarget);
    if (staysPut && !action.isSkill()) action.stance.actorZOrder = actor.getHome().actorZOrder;
}

void BaseZDScene::strike(const ActionPtr& action) {
    doJudeAction(*action);
    // Set before the animation starts, because `setRoleCallBck` passes on only the events of this
    // action's actor.
    nowAction_ = action;
    ranksBroken_ = true;
    actorOf(*action)->glideTo(action->stance, StepSeconds);
    after(StepSeconds, [this, action] {
        // A skill that began during the step up has set the attack back to `Waiting`; its
        // animation must not start then.
        if (action->actionState != ActionState::Started) return;
        actorOf(*action)->playAnimateCallBack(action->isSkill() ? RoleAnimation::Skill : RoleAnimation::Attack);
    });
}

// The end of a death or a flinch is handled for every unit, since targets go through them too.
void BaseZDScene::setRoleCallBck(BBRole& unit, RoleEvent event) {
    if (event == RoleEvent::DeathEnded) return unit.vanish();
    if (event == RoleEvent::FlinchEnded) {
        // A unit in the middle of its own strike keeps that animation; standing would cut it off
        // before its damage and end events.
        if (!unit.isStriking()) unit.playAnimateCallBack(RoleAnimation::Stand, Endlessly);
        return;
    }

    // Everything else matters only when it comes from the actor.
    if (const ActionPtr action = nowAction_; action && actorOf(*action) == &unit) ActionCallBack(unit, event, action);
}

void BaseZDScene::ActionCallBack(const BBRole& actor, RoleEvent event, const ActionPtr& action) {
    // An interrupted attack strikes the air.
    if (action->actionState == ActionState::Waiting) return;
    switch (event) {
        case RoleEvent::ShowProjectile: return showProjectiles(actor, *action);
        case RoleEvent::ShowImpact: return showImpacts(actor, *action);
        case RoleEvent::DealDamage: return dealDamage(actor, *action);
        // A dying actor will not finish its strike, so its action is closed here.
        case RoleEvent::DeathBegan: return doActionOver(action);
        case RoleEvent::StrikeEnded:
            // While the damage is outstanding the action stays open, for instance when the actor's
            // previous animation ends during the step up to its skill.
            if (action->actionState == ActionState::DamageDealt) doActionOver(action);
            return;
        default: return;
    }
}

void BaseZDScene::showProjectiles(const BBRole& actor, const ZDAction& action) {
    const EffectPlan plan = planEffects(actor, action);
    const auto beforeActor = [&](Vec2 offset) {
        // The sideways offset is mirrored for the side that the actor faces, so callers give it
        // for one direction only. The 120 of the run-up below goes through this as well.
        return actor.getPosition() + Vec2{offset.x * facing(action.teamType), offset.y};
    };
    if (plan.overSide) {
        // It starts on the side away from its goal, so that it has a way to fly.
        const Vec2 runUp{plan.overSide == action.teamType ? 120 : -120, 0};
        Node* effect = addChild(actor.getEffNodeByType(action.actionKind), actor.getLocalZOrder() + 1);
        fly(*effect, plan.scale, beforeActor(actor.getContentSize().center() + runUp), middleOf(*plan.overSide));
    }
    const Vec2 hand = beforeActor(actor.getBoundingBox().size.center());
    for (const HurtStrut& packet : action.hurts) {
        // Packets with a value of zero or less get no effect here or in `showImpacts`, though
        // `dealDamage` still hands them to `beHurt`.
        if (!plan.onEachTarget || packet.value <= 0) continue;
        const BBRole& target = *targetOf(packet);
        Node* effect = addChild(actor.getEffNodeByType(action.actionKind), target.getHome().actorZOrder + 1);
        // Aims at half the target's height, as its position alone would not give the middle of its
        // body.
        fly(*effect, plan.scale, hand, target.getPosition() + Vec2{0, target.getBoundingBox().size.height / 2});
    }
}

void BaseZDScene::showImpacts(const BBRole& actor, const ZDAction& action) {
    const EffectPlan plan = planEffects(actor, action);
    if (plan.overSide) {
        Node* effect = addChild(actor.getHurtNodeByType(action.actionKind), 99);
        effect->setScale(plan.scale.x, plan.scale.y);
        effect->setPosition(middleOf(*plan.overSide));
    }
    for (const HurtStrut& packet : action.hurts) {
        if (!plan.onEachTarget || packet.value <= 0) continue;
        const NodePtr effect = actor.getHurtNodeByType(action.actionKind);
        // Impacts on single targets do not use the plan's scale; they keep their own size and are
        // only mirrored on the enemy's side.
        if (packet.teamType == Side::Enemy) effect->setScaleX(-1);
        targetOf(packet)->showOnBody(effect);
    }
}

void BaseZDScene::dealDamage(const BBRole& actor, ZDAction& action) {
    // An attack that had already dealt damage when a skill began is not set back to `Waiting`, so
    // the `skillIdle_` test is what holds off its further hits while the skill plays.
    if (action.actionState == ActionState::Over || (!skillIdle_ && !action.isSkill())) return;
    for (const HurtStrut& packet : action.hurts) targetOf(packet)->beHurt(packet);
    // Lets `StrikeEnded` close the action, and keeps `startSkill` from making a landed attack
    // start over.
    action.actionState = ActionState::DamageDealt;
    if (action.isSkill()) addTeamBuff(actor);
}
