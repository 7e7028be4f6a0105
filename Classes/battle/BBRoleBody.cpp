// A unit's body: its animations, the events that they send, and the effects on and around it.
#include <vector>

#include "battle/BBRole.h"
#include "data/HeroCards.h"
#include "engine/anim/Armature.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "framework/Ui.h"
#include "items/Daoju_Role.h"

using engine::Armature, engine::MovementEvent;

namespace {

constexpr char AttackMovement[] = "attack";
constexpr char SkillMovement[] = "attack_1";
constexpr char DeathMovement[] = "death";
/// A figure with fewer has no movement for its skill.
constexpr int MovementsWithSkill = 6;

// A figure with 5 movements plays "attack" for its skill, and one with 6 plays "attack_1".
// Animations without a case of their own fall back to "standby".
const char* movementOf(RoleAnimation animation, const Armature& figure) {
    switch (animation) {
        case RoleAnimation::Still: return "base";
        case RoleAnimation::Attack: return AttackMovement;
        case RoleAnimation::Skill:
            return figure.getMovementCount() < MovementsWithSkill ? AttackMovement : SkillMovement;
        case RoleAnimation::Die: return DeathMovement;
        case RoleAnimation::Walk: return "walk";
        default: return "standby";
    }
}

// Covers both names, because a skill may be played with the attack's movement.
bool isStrike(const std::string& movement) {
    return movement == AttackMovement || movement == SkillMovement;
}

/// Every frame event has a twin for the skill and one for a whole group (qun).
bool isEvent(const std::string& name, const std::string& stem) {
    return name == stem || name == stem + "_1" || name == stem + "_Qun";
}

// For hero 12 the attack's projectile is "t12_att_showEff", and the skill's is
// "t12_att_showEff_1", read from the folder Role/t12. A file is loaded at first use and then found
// in the store, until the store is cleared, as BaseZDScene::init does.
std::shared_ptr<Armature> createEffect(const Daoju_Role& hero, const char* stem, ActionKind kind) {
    const int id = hero.getDaojuID();
    const std::string name = format("t%d_att_%s%s", id, stem, kind == ActionKind::Skill ? "_1" : "");
    const std::string file = format("Role/t%d/%s.ExportJson", id, name.c_str());
    if (!engine::ArmatureStore::find(name) && engine::files::exists(file)) engine::ArmatureStore::add(file);
    auto effect = create<Armature>(name);
    effect->play(AttackMovement);
    return effect;
}

// The tag is the buff's id. It keeps a renewed buff from stacking a second copy of its effect, and
// lets refreshBuffDisplay find the effect when the buff is over.
void addLoopingEffect(Node& layer, const std::string& layout, int tag) {
    if (layout.empty() || layer.getChildByTag(tag)) return;
    Node* effect = layer.addChild(loadLayout(layout));
    effect->setTag(tag);
    effect->setPosition({layer.getContentSize().width / 2, 0});
    playClip(*effect, "animation0", Playback::Loop);
}

}  // namespace

NodePtr BBRole::createBody() const {
    NodePtr body = createBodyByDaoju(hero_);
    // The hero's scale goes on the inner panel and not on the returned node, so a caller can
    // mirror that node through its own scale.
    widget(body.get(), "Panel_Body")->setScale(hero_->getBodyScale());
    return body;
}

void BBRole::setBody(const NodePtr& holder) {
    // The layers, the icons and the figure of the old body go with it, so each of those pointers
    // is set anew below.
    if (body_) body_->removeFromParent();
    body_ = addChild(holder);
    setContentSize(holder->getContentSize());
    // These parts are looked up by name below the holder, so it makes no difference whether the
    // holder is the body or wraps it.
    upLayer_ = widget(body_, "upLayer");
    downLayer_ = widget(body_, "downLayer");

    buffIcons_ = body_->addChild(engine::create<TextAtlas>("", "ZhanDou/bufftext.png", Size{54, 35}, '0'));
    buffIcons_->setPosition({0, 0.85f * holder->getContentSize().height});
    buffIcons_->setScale(1.5f);

    // The new figure may report its hits with the other kind of event, so what was learned from
    // the old one is forgotten.
    hitMark_ = HitMark::Unknown;
    damageShown_ = true;
    armature_ = widget<Armature>(body_, "body");
    armature_->setScaleX(1);
    armature_->setFrameListener([this](const std::string& name) { onFrameEvent(name); });
    armature_->setMovementListener([this](MovementEvent event, const std::string& movement) {
        event == MovementEvent::Start ? onMovementStart(movement) : onMovementComplete(movement);
    });
    // Comes last because it writes to the icons and the layers that were just set.
    updateBuff();
}

void BBRole::playAnimateCallBack(RoleAnimation animation, int count) {
    if (isDie_) return;
    lastAnimation_ = animation;
    // Without a body the request is only remembered in lastAnimation_.
    if (!armature_) return;
    if (animation == RoleAnimation::Jump) return jump();
    if (animation == RoleAnimation::Flinch) return flinch();
    // Jump and flinch have returned by now, so they leave the count of the running movement alone.
    playCount_ = count;
    // From here the strike owes a hit. reportHit settles it, and onMovementComplete makes up for
    // it if no frame event did.
    if (animation == RoleAnimation::Attack || animation == RoleAnimation::Skill) damageShown_ = false;
    armature_->play(movementOf(animation, *armature_));
}

bool BBRole::isStriking() const {
    return armature_ && isStrike(armature_->getCurrentMovement());
}

// The hop moves the figure inside the body, not the unit, so the unit's position and a glide under
// way are not disturbed.
void BBRole::jump() {
    send(RoleEvent::JumpBegan);
    armature_->runAction(
        act::sequence({act::jumpBy(0.2f, {}, 30, 1), act::call([this] { send(RoleEvent::JumpEnded); })}));
    armature_->play(movementOf(RoleAnimation::Stand, *armature_));
}

// Plays no movement of the figure, so a strike under way goes on. The two moves are relative and
// cancel out, which brings the figure back to its place.
void BBRole::flinch() {
    armature_->setColor({200, 80, 80});
    armature_->runAction(act::sequence({
        act::moveBy(0.1f, {20, 0}),
        act::moveBy(0.1f, {-20, 0}),
        act::call([this] {
            armature_->setColor(Color::White);
            send(RoleEvent::FlinchEnded);
        }),
    }));
}

// Hits are marked with "hurt" or, during a skill only, with "a". The first "a" sets the mark to A,
// after which "hurt" no longer counts in a normal attack. A "hurt" during a skill still counts and
// sets the mark to Hurt, and from then on "a" is ignored until setBody. Each accepted event sends
// DealDamage, so a strike with three of them sends it three times.
void BBRole::onFrameEvent(const std::string& name) {
    engine::logDebug("事件帧:%s", name.c_str());
    const bool isCasting = lastAnimation_ == RoleAnimation::Skill;
    if (isEvent(name, "showEff")) {
        send(RoleEvent::ShowProjectile);
    } else if (isEvent(name, "showHurtEff")) {
        send(RoleEvent::ShowImpact);
    } else if (isEvent(name, "hurt") && (hitMark_ != HitMark::A || isCasting)) {
        hitMark_ = HitMark::Hurt;
        reportHit();
    } else if (name == "a" && isCasting && hitMark_ != HitMark::Hurt) {
        hitMark_ = HitMark::A;
        reportHit();
    }
}

void BBRole::onMovementStart(const std::string& movement) {
    if (movement == "hurt" || movement == "hurt_1") send(RoleEvent::FlinchBegan);
    if (isStrike(movement)) send(RoleEvent::StrikeBegan);
    if (movement == DeathMovement) send(RoleEvent::DeathBegan);
}

// With a count of 2 the first completion leaves 1 and the movement goes on; the second leaves 0
// and the unit stands again. For a dead unit the call to stand does nothing, so it stays down.
void BBRole::onMovementComplete(const std::string& movement) {
    if (playCount_ > 0) --playCount_;
    // Comes before the events below, so that an animation which the receiver starts in answer is
    // not replaced by standing.
    if (playCount_ == 0) playAnimateCallBack(RoleAnimation::Stand, Endlessly);
    if (isStrike(movement)) {
        // A strike whose animation has no hit event still deals its damage once, and does so
        // before StrikeEnded.
        if (!damageShown_) reportHit();
        send(RoleEvent::StrikeEnded);
    } else if (movement == DeathMovement) {
        send(RoleEvent::DeathEnded);
    }
}

void BBRole::reportHit() {
    // Set before sending: if the receiver starts another strike at once, that one's false must not
    // be overwritten.
    damageShown_ = true;
    send(RoleEvent::DealDamage);
}

void BBRole::send(RoleEvent event) {
    // Events sent before a callback is set are dropped.
    if (roleCallBack_) roleCallBack_(*this, event);
}

NodePtr BBRole::getEffNodeByType(ActionKind kind) const {
    return createEffect(*hero_, "showEff", kind);
}

NodePtr BBRole::getHurtNodeByType(ActionKind kind) const {
    const auto effect = createEffect(*hero_, "showHurtEff", kind);
    // Any movement event removes the effect, so this is attached only after createEffect has
    // called play. The listener holds a raw pointer, because a shared one stored inside the effect
    // would keep it alive for good.
    effect->setMovementListener([self = effect.get()](MovementEvent, const std::string&) { self->removeFromParent(); });
    return effect;
}

void BBRole::showOnBody(const NodePtr& effect) {
    if (upLayer_) upLayer_->addChild(effect)->setPosition({upLayer_->getContentSize().width / 2, 0});
}

void BBRole::showBuffEffects(const BUFF& buff) {
    if (!body_) return;
    addLoopingEffect(*upLayer_, buff.upCsb, buff.id);
    addLoopingEffect(*downLayer_, buff.downCsb, buff.id);
}

void BBRole::refreshBuffDisplay() {
    if (!body_) return;
    buffIcons_->setString(effects_.iconText());
    for (Node* layer : {upLayer_, downLayer_}) {
        // Walks over a copy, since removing an effect changes the layer's own list.
        for (const NodePtr& effect : std::vector(layer->getChildren())) {
            const int id = effect->getTag();
            // An effect without a tag belongs to no buff and is left alone.
            if (id != NoTag && !buffs_.lasts(id)) effect->removeFromParent();
        }
    }
}
