// Casting a skill (jineng, JN), from the payment through the cut-in to what it leaves in force.
#include "battle/BaseZDScene.h"
#include "battle/FieldEffect.h"
#include "battle/RoleHeadInfo.h"
#include "data/BUFFTool.h"
#include "data/HeloSkill.h"
#include "framework/Sound.h"
#include "items/Daoju_Role.h"

namespace {

// Both the life of the cut-in and the wait before the strike, so that the actor moves just as the
// panel goes.
constexpr float CutInSeconds = 1.5f;

}  // namespace

bool BaseZDScene::doRoleHelloSkill(BBRole* unit) {
    const HeloSkill* skill = unit->getHeloSkill();
    // All checks come before the payment, so a refusal changes nothing. `castAutomaticSkill`
    // relies on the result to know whether to try the next unit.
    if (!canCastSkill_ || !skillIdle_ || isOver_ || !skill || unit->getIsDie()) return false;
    addSouls(unit->getTeamType(), -skill->getSP());
    unit->restartCooldown();
    // The card goes dark at once; `turnAdd` decides at the end of a turn whether it lights up
    // again.
    unit->getInfoHead()->setCouldDoSkill(false);
    const ActionPtr action = createGameAction(*unit, skill->getSkillName(), ActionKind::Skill);
    // The attack that the skill interrupts stays in the queue behind it and can be taken up again
    // afterwards.
    actionList_.push_front(action);
    doActionStart(action);
    return true;
}

void BaseZDScene::startSkill(const ActionPtr& action) {
    // From here on `doRoleHelloSkill` refuses every other skill, and `dealDamage` ignores plain
    // attacks.
    skillIdle_ = false;
    // An attack that has not landed yet starts over after the skill.
    if (nowAction_ && nowAction_->actionState == ActionState::Started) nowAction_->actionState = ActionState::Waiting;
    const BBRole* caster = actorOf(*action);
    if (caster->getIsDie()) return doActionOver(action);
    showJnTop(*caster);
    after(CutInSeconds, [this, action] { afterCutIn(action); });
}

void BaseZDScene::showJnTop(const BBRole& caster) {
    const int id = caster.getRoleDaoju()->getDaojuID();
    playSound("sound/skill.mp3");
    playSound(format("sound/role/%d.mp3", id));
    maskSprite_->setVisible(true);

    const bool isOwn = caster.getTeamType() == Side::Own;
    Node* cutIn =
        (isOwn ? ownCutIns_ : enemyCutIns_)->addChild(loadLayout("effect/zhandou/dazhaoshifang/dazhaoshifang.csb"));
    Sprite* title = widget<Sprite>(cutIn, "lsxx_1");
    title->loadTexture(format("Role/jnText/%d.png", id));
    // The enemy's panel is mirrored as a whole.
    if (!isOwn) title->setScaleX(-1);
    // The cut-in gets a body of its own, so the caster's body on the field stays where it is.
    Node* body = widget(cutIn, "Node_1")->addChild(caster.createBody());
    widget(body, "body")->setScale(-1, 1);
    playClip(*cutIn, "animation0");
    cutIn->runAction(act::sequence({act::delay(CutInSeconds), act::removeSelf()}));
}

void BaseZDScene::afterCutIn(const ActionPtr& action) {
    const BBRole* caster = actorOf(*action);
    // During the cut-in the caster may have died or the fight may have been decided. The action is
    // then closed without a strike, but the souls stay paid.
    if (caster->getIsDie() || isOver_) return doActionOver(action);
    // Judges the skill and makes it the current action before its field effects appear.
    strike(action);
    const HeloSkill& skill = *caster->getHeloSkill();
    showFieldEffect(*panelUp_, skill.getUpCsb(), skill, caster->getTeamType());
    showFieldEffect(*panelDown_, skill.getDownCsb(), skill, caster->getTeamType());
}

// Called from `dealDamage`, so a skill that never lands leaves no buff. The buff always goes to
// the caster's own side, whomever the skill hit. Its id is the tag of the field effect, by which
// `expireTeamBuffs` later finds the picture to remove.
void BaseZDScene::addTeamBuff(const BBRole& caster) {
    const HeloSkill& skill = *caster.getHeloSkill();
    std::string stateType = skill.getStateType();
    const BUFF* row = BUFFTool::getInstance()->getBuff(skill.getStateType());
    // A skill whose state type has no row leaves nothing in force.
    if (!row) return;
    army(caster.getTeamType())
        .teamBuffs.push_back({
            .id = fieldEffectTag(skill, caster.getTeamType()),
            .name = row->name,
            .stateType = std::move(stateType),
            .value = skill.getStateNum(),
            .stateTurn = skill.getStateTurn(),
            .addType = row->addType,
            .buffType = row->buffType,
        });
}
