// One unit ("role") on the battlefield.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "battle/BuffList.h"
#include "battle/Fighter.h"
#include "battle/HurtStrut.h"
#include "battle/RoleAnimation.h"
#include "battle/ZDAction.h"
#include "engine/scene/Node.h"

namespace engine {
class Armature;
class TextAtlas;
}  // namespace engine
class Daoju_Role;
class RoleHeadInfo;
class RoleMoveHead;

/// A fighter with a body, which takes hit packets, shows them and dies of them. Make one, or one of a subclass, from a
/// role battle string: `engine::create<BBRole>("关羽:8000,2000,500,500:青龙斩")`.
class BBRole : public engine::Node, public Fighter {
public:
    using RoleCallBack = std::function<void(BBRole&, RoleEvent)>;

    /// Null for the empty text, which is an empty place in a line-up.
    static std::shared_ptr<BBRole> create(std::string_view roleBattleString);

    /// A name that is no hero's stands for the default hero, and a skill that the table lacks for none.
    explicit BBRole(std::string_view roleBattleString);

    /// The hero's catalogue item. Never null.
    const Daoju_Role* getRoleDaoju() const { return hero_; }
    bool getIsDie() const { return isDie_; }
    /// Whether the unit casts its skill by itself.
    bool getIsAuto() const { return isAuto_; }
    void setIsAuto(bool isAuto) { isAuto_ = isAuto; }

    // Fighting.

    /// Applies a buff at once. Any other packet waits to be shown, one in each frame, and takes effect then.
    virtual void beHurt(const HurtStrut& packet);
    void addHP(int amount);
    void doDie();
    /// The name of what it does in its turn.
    virtual std::string getActionType() const { return actionname::Attack; }
    /// After an action that the unit took in its turn.
    virtual void AttEnd();
    /// After anybody's turn.
    void turnEnd();
    /// Ready for a first fight: unhurt, without buffs, the skill at hand, and in its place.
    void reshInit();

    // Its place and its companions, which the scene gives it.

    const Stance& getHome() const { return home_; }
    void setHome(const Stance& home) { home_ = home; }
    /// Where it stands, or will once its glide is over.
    const Stance& getStance() const { return stance_; }
    /// Glides to a stance, in place of any glide before.
    void glideTo(const Stance& stance, float seconds);
    /// Glides home.
    void reshClear(float seconds) { glideTo(home_, seconds); }

    /// The marker on the action bar, and the portrait card. Both stay valid as long as the unit, dead or alive.
    RoleMoveHead* getMoveHead() const { return moveHead_.get(); }
    void setMoveHead(std::shared_ptr<RoleMoveHead> marker) { moveHead_ = std::move(marker); }
    RoleHeadInfo* getInfoHead() const { return infoHead_.get(); }
    void setInfoHead(std::shared_ptr<RoleHeadInfo> card) { infoHead_ = std::move(card); }
    /// Takes the body, the marker and the card out of sight for good.
    void vanish();

    // Its looks (BBRoleBody.cpp).

    /// A new body of the hero, facing left and at the hero's own scale.
    engine::NodePtr createBody() const;
    /// Installs a body, or a node that holds one, in place of the one before.
    void setBody(const engine::NodePtr& holder);
    engine::Node* getBody() const { return body_; }
    /// `count` is the number of plays before the unit stands again. The dead play nothing.
    void playAnimateCallBack(RoleAnimation animation, int count = 1);
    /// Whether it is playing its attack or its skill.
    bool isStriking() const;
    void setRoleCallBack(RoleCallBack callback) { roleCallBack_ = std::move(callback); }

    /// The projectile of the unit's attack or skill, which the caller removes, and the impact, which removes itself.
    /// They show nothing when the hero has no such effect.
    engine::NodePtr getEffNodeByType(ActionKind kind) const;
    engine::NodePtr getHurtNodeByType(ActionKind kind) const;
    /// Puts an effect over the body, at its feet.
    void showOnBody(const engine::NodePtr& effect);

    /// The detail panel with the stats as they are now.
    virtual engine::NodePtr getRoleBattleNode() const;

protected:
    bool init() override;

private:
    /// Which kind of frame event the unit's animations report their hits with.
    enum class HitMark { Unknown, Hurt, A };

    void update(float seconds) override;
    void applyDamage(const HurtStrut& packet, int queueLength);
    void addBuff(const BUFF& buff);
    void tickBuffs(std::string_view clock);
    void updateBuff();

    void showBuffEffects(const BUFF& buff);
    void refreshBuffDisplay();
    void jump();
    void flinch();
    void onFrameEvent(const std::string& name);
    void onMovementStart(const std::string& movement);
    void onMovementComplete(const std::string& movement);
    void reportHit();
    void send(RoleEvent event);

    const Daoju_Role* hero_ = nullptr;
    bool isDie_ = false;
    bool isAuto_ = false;
    BuffList buffs_;
    std::deque<HurtStrut> pendingPackets_;

    Stance home_{.actorScale = 1};
    Stance stance_ = home_;
    std::shared_ptr<RoleMoveHead> moveHead_;
    std::shared_ptr<RoleHeadInfo> infoHead_;

    engine::Node* body_ = nullptr;
    engine::Node* upLayer_ = nullptr;
    engine::Node* downLayer_ = nullptr;
    engine::Armature* armature_ = nullptr;
    engine::TextAtlas* buffIcons_ = nullptr;
    RoleCallBack roleCallBack_;
    RoleAnimation lastAnimation_ = RoleAnimation::Stand;
    int playCount_ = 0;
    HitMark hitMark_ = HitMark::Unknown;
    bool damageShown_ = true;
};
