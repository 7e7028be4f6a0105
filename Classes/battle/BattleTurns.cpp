// The turn loop of a battle: the start of a fight, the action bar and the action queue.
#include <algorithm>
#include <utility>

#include "battle/BaseZDScene.h"
#include "battle/BattleBanner.h"
#include "battle/BattleExtLayer.h"
#include "battle/BattleSpeed.h"
#include "battle/FloatingText.h"
#include "battle/RoleMoveHead.h"
#include "data/HeloSkill.h"

namespace {

constexpr int FightStepTag = 7001;

bool isDead(const BBRole* unit) {
    return unit->getIsDie();
}

}  // namespace

void BaseZDScene::after(float seconds, std::function<void()> step) {
    runAction(act::sequence({act::delay(seconds), act::call(std::move(step))}), FightStepTag);
}

void BaseZDScene::resetFight() {
    stopActionByTag(FightStepTag);
    unscheduleUpdate();
    allRoles_.clear();
    junShiRoles_.clear();
    actionList_.clear();
    nowAction_ = nullptr;
    nowRole_ = nullptr;
    my_.teamBuffs.clear();
    ey_.teamBuffs.clear();
    for (Node* panel : {panelDown_, panelUp_, ownCutIns_, enemyCutIns_}) panel->removeAllChildren();
    maskSprite_->setVisible(false);
    canCastSkill_ = skillIdle_ = attackBusy_ = false;
}

void BaseZDScene::gameSatr() {
    resetFight();
    for (int slot = 0; slot < LineUpSize; ++slot) {
        for (const Side side : {Side::Enemy, Side::Own}) {
            BBRole* unit = getRole(side, slot);
            if (!unit) continue;
            unit->reshClear(0);
            unit->getMoveHead()->reshInit();
            allRoles_.push_back(unit);
            if (unit->getIsJunShi() && !unit->getIsDie()) junShiRoles_.push_back(unit);
            if (unit->getRoleName() == SoulGatherer) addSouls(side, 2);
        }
    }
    turnCount_ = -1;
    isOver_ = false;
    extLayer_->openForFight();
    canCastSkill_ = skillIdle_ = true;
    queueOpeningSkills();

    showStartBanner(*sceneNode_);
    after(StartBannerSeconds, [this] {
        if (isOver_) return;
        scheduleUpdate();
        judeNext();
        applyBattleSpeed();
    });
}

void BaseZDScene::queueOpeningSkills() {
    std::stable_sort(junShiRoles_.begin(), junShiRoles_.end(),
                     [](const BBRole* a, const BBRole* b) { return a->getNowSD(true) > b->getNowSD(true); });
    for (const BBRole* unit : junShiRoles_) {
        const HeloSkill* skill = unit->getHeloSkill();
        if (skill) actionList_.push_back(createGameAction(*unit, skill->getSkillName(), ActionKind::Skill));
    }
}

BaseZDScene::ActionPtr BaseZDScene::createGameAction(const BBRole& actor, std::string name, ActionKind kind) {
    return std::make_shared<ZDAction>(ZDAction{std::move(name), actor.getTeamType(), actor.getTeamIndex(), kind});
}

void BaseZDScene::update(float /*seconds*/) {
    if (isYDStop || judeNext()) return;
    // Burns and poison kill between actions, after the check that follows each.
    for (const Army* side : {&my_, &ey_}) {
        if (std::any_of(side->liveRoles.begin(), side->liveRoles.end(), isDead)) return judeOver();
    }

    nowRole_ = advanceMarkers();
    if (nowRole_) {
        if (!nowRole_->getisXDFY()) nowRole_->getMoveHead()->doAtt();
        createAction(nowRole_);
        judeNext();
        return;
    }

    // Markers move by the frame, not by the clock, so the speed step needs a stride of its own.
    const double step = AddSpeed.get();
    bool anyoneMoves = false;
    for (BBRole* unit : allRoles_) {
        if (unit->getIsDie()) continue;
        unit->getMoveHead()->move(step * unit->getNowSD(true));
        anyoneMoves = anyoneMoves || unit->getNowSD(true) > 0;
    }
    // Stuns wear off by the turn, so turns must pass even when nobody can take one.
    if (!anyoneMoves) {
        judeOver();
        scheduleTurnEnd();
    }
}

BBRole* BaseZDScene::advanceMarkers() {
    BBRole* leader = nullptr;
    int furthest = 0;
    for (BBRole* unit : allRoles_) {
        if (unit->getIsDie()) continue;
        RoleMoveHead* marker = unit->getMoveHead();
        const int distance = marker->move(unit->getNowSD(true));
        if (!marker->getCouldAtt() || distance <= furthest) continue;
        furthest = distance;
        leader = unit;
    }
    return leader;
}

void BaseZDScene::createAction(BBRole* unit) {
    if (unit->getIsDie()) return;
    std::string name = unit->getisXDFY() ? actionname::Sealed : unit->getActionType();
    actionList_.push_back(createGameAction(*unit, std::move(name), ActionKind::Turn));
}

/// One step of the queue. False when there is nothing to do but advance the markers.
bool BaseZDScene::judeNext() {
    if (!skillIdle_ || attackBusy_ || isOver_) return true;
    if (actionList_.empty()) {
        if (std::exchange(ranksBroken_, false)) {
            for (BBRole* unit : allRoles_) unit->reshClear(StepSeconds);
        }
        return false;
    }
    const ActionPtr front = actionList_.front();
    if (front->actionState == ActionState::Waiting) {
        doActionStart(front);
    } else {
        // A skill has cut its animation short, so no event will end it.
        doActionOver(front);
    }
    return true;
}

void BaseZDScene::doActionStart(const ActionPtr& action) {
    action->actionState = ActionState::Started;
    action->isSkill() ? startSkill(action) : startTurnAction(action);
}

void BaseZDScene::startTurnAction(const ActionPtr& action) {
    attackBusy_ = true;
    BBRole* actor = actorOf(*action);
    if (actor->getIsDie()) return doActionOver(action);

    nowRole_ = actor;
    if (action->actionName != actionname::Attack) {
        floating::showActionName(*actor, actor->getTeamType(), action->actionName);
    }
    actor->getisXDFY() ? doActionOver(action) : strike(action);
}

void BaseZDScene::doActionOver(const ActionPtr& action) {
    if (std::exchange(action->actionState, ActionState::Over) == ActionState::Over) return;
    after(StepSeconds, [this, action] { afterAction(action); });
}

void BaseZDScene::afterAction(const ActionPtr& action) {
    BBRole* actor = actorOf(*action);
    if (action->isSkill()) {
        maskSprite_->setVisible(false);
        skillIdle_ = true;
        // Another skill may follow at once, and must not find these units still above the mask.
        for (BBRole* unit : allRoles_) unit->setLocalZOrder(unit->getHome().actorZOrder);
        // A unit that broke off its turn to cast goes straight on from where it stands.
        if (actor != nowRole_) actor->reshClear(StepSeconds);
    } else {
        actor->reshClear(StepSeconds);
        if (actor == nowRole_) {
            actor->AttEnd();
            actor->getMoveHead()->reshInit();
        }
    }
    if (nowAction_ == action) nowAction_ = nullptr;
    std::erase(actionList_, action);

    judeOver();
    attackBusy_ = false;
    if (actionList_.empty()) {
        scheduleTurnEnd();
    } else {
        judeNext();
    }
}

void BaseZDScene::scheduleTurnEnd() {
    attackBusy_ = true;
    after(StepSeconds, [this] {
        if (!isOver_) turnAdd();
    });
}
