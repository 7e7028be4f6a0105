// The screen on which every battle (zhandou, ZD) is fought. docs/battle.md tells how a fight runs and how a mode builds
// on this class.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Army.h"
#include "battle/BBRole.h"
#include "battle/Side.h"
#include "battle/ZDAction.h"
#include "framework/CScene.h"
#include "framework/StoredKey.h"

class BattleExtLayer;

/// Set at the first, fourth, seventh... defeat, for the tutorial to offer advice.
inline const StoredKey<bool> ShowFightAdvice{"showFight"};

/// Builds both sides from the line-up keys, runs turns until one side is beaten and then calls `gameWin`.
class BaseZDScene : public CScene {
public:
    /// Null for an empty slot, or for no slot at all.
    BBRole* getRole(Side side, int slot) const;
    const Army& getArmy(Side side) const { return side == Side::Own ? my_ : ey_; }
    /// -1 until the first turn of a fight has ended.
    int getTurnCount() const { return turnCount_; }
    /// Whether the fight is decided. Until the next one starts, nothing new happens.
    bool getIsOver() const { return isOver_; }

    /// Pays for the unit's skill, whether or not its side can, and starts it ahead of everything else. False, and
    /// nothing is paid, while another skill plays, outside a fight, and for a unit that is dead or has no skill.
    bool doRoleHelloSkill(BBRole* unit);
    /// Decides the fight, counts it, and calls `gameWin` a second later. The first decision stands.
    void setGameWin(bool win);
    /// Whether a skill's cut-in is on the screen, which a mode's own controls over the field give way to.
    bool isShowingCutIn() const { return ownCutIns_->getChildrenCount() + enemyCutIns_->getChildrenCount() > 0; }

    /// The tutorial's (yindao, YD) hold: while it is set, the markers on the action bar stand still.
    bool isYDStop = false;

protected:
    // What a mode overrides. Most call the base and add to it.

    /// Calls `addSceneNode`, builds the player's side and calls `initEnemy`; `gameSatr` follows 0.2 s later.
    bool init() override;
    /// Calls `useLayout` with the mode's layout.
    virtual void addSceneNode();
    /// Replaces the enemy's side by the one in the enemy keys.
    virtual void initEnemy();
    /// Gives a unit, which knows its side and slot, its body, place, marker and card.
    virtual void initRole(BBRole* unit);
    /// Starts a fight, or the next one against new enemies. The player's units go on as the last one left them.
    virtual void gameSatr();
    /// The unit's marker has reached the end of the bar: queues what it does.
    virtual void createAction(BBRole* unit);
    /// The end of a turn: souls, buffs, cooldowns and at most one automatic skill.
    virtual void turnAdd();
    /// Stores and shows the player's soul (hun) points, kept within 0 and 10.
    virtual void setMyHunCount(int count);
    /// Plays the sound, pops up the banner of victory or defeat, and returns it for a result panel to be added to. An
    /// override that shows no banner returns null.
    virtual Node* gameWin(bool win);

    // What a mode may call.

    /// The layout must include "ZhanDou/Field.csb".
    void useLayout(std::string_view file);
    /// Empties a side, takes its souls and reads its formation anew.
    void clearSide(Side side);
    /// Puts a unit into an empty slot and calls `initRole`. The enemy's are automatic. A null unit is ignored.
    void placeUnit(const std::shared_ptr<BBRole>& unit, Side side, int slot);
    void setEyHunCount(int count);
    /// Setting it ends the fight without a decision: nothing is counted and `gameWin` is not called.
    void setIsOver(bool over) { isOver_ = over; }
    /// Finds the fallen, and decides the fight when a side has nobody left. When neither has, it is lost.
    void judeOver();

    Army my_;
    Army ey_;
    Node* sceneNode_ = nullptr;
    BattleExtLayer* extLayer_ = nullptr;

private:
    using ActionPtr = std::shared_ptr<ZDAction>;

    /// How long a unit takes to step up to its target or back, and the breath between the steps of a turn.
    static constexpr float StepSeconds = 0.1f;

    // Set-up and formation (BaseZDScene.cpp).
    void initMy();
    void fillSide(Side side, StoredKey<std::string> (*keyOfSlot)(int));
    void addCard(BBRole& unit);
    void showDetailWhileHeld(BBRole& unit);
    Node* cardStrip(Side side);
    Army& army(Side side) { return side == Side::Own ? my_ : ey_; }
    BBRole* actorOf(const ZDAction& action) const { return getRole(action.teamType, action.teamIndex); }
    BBRole* targetOf(const HurtStrut& packet) const { return getRole(packet.teamType, packet.teamIndex); }
    void addSouls(Side side, int points);

    // The turn loop and the action queue (BattleTurns.cpp).
    void update(float seconds) override;
    void resetFight();
    void queueOpeningSkills();
    BBRole* advanceMarkers();
    bool judeNext();
    static ActionPtr createGameAction(const BBRole& actor, std::string name, ActionKind kind);
    void doActionStart(const ActionPtr& action);
    void startTurnAction(const ActionPtr& action);
    void doActionOver(const ActionPtr& action);
    void afterAction(const ActionPtr& action);
    void scheduleTurnEnd();
    /// Runs a step of the fight later, unless the fight is reset first.
    void after(float seconds, std::function<void()> step);

    // The end of a turn (BattleTurnEnd.cpp).
    void earnSouls();
    void expireTeamBuffs(Army& side);
    void castAutomaticSkill();

    // Skills (BattleSkills.cpp).
    void startSkill(const ActionPtr& action);
    void showJnTop(const BBRole& caster);
    void afterCutIn(const ActionPtr& action);
    void addTeamBuff(const BBRole& caster);

    // Playback (BattlePlayback.cpp).
    void doJudeAction(ZDAction& action);
    void strike(const ActionPtr& action);
    void setRoleCallBck(BBRole& unit, RoleEvent event);
    void ActionCallBack(const BBRole& actor, RoleEvent event, const ActionPtr& action);
    void showProjectiles(const BBRole& actor, const ZDAction& action);
    void showImpacts(const BBRole& actor, const ZDAction& action);
    void dealDamage(const BBRole& actor, ZDAction& action);

    Node* battlefield_ = nullptr;
    Node* maskSprite_ = nullptr;  ///< Dims the field behind a skill.
    Node* actionBar_ = nullptr;
    Node* panelUp_ = nullptr;  ///< A skill's field effects, over and under the units.
    Node* panelDown_ = nullptr;
    Node* ownCutIns_ = nullptr;
    Node* enemyCutIns_ = nullptr;

    /// Every unit of this fight, slot by slot and the enemy's first: the order in which ties are broken.
    std::vector<BBRole*> allRoles_;
    /// The strategists, fastest first.
    std::vector<BBRole*> junShiRoles_;
    /// An action stays queued until the step that follows its end.
    std::deque<ActionPtr> actionList_;
    ActionPtr nowAction_;        ///< The action whose actor's animation is followed.
    BBRole* nowRole_ = nullptr;  ///< The unit whose turn it is.

    int turnCount_ = -1;
    bool isOver_ = false;
    bool canCastSkill_ = false;  ///< From the start of a fight to its decision.
    bool skillIdle_ = false;     ///< No skill is playing.
    bool attackBusy_ = false;    ///< A unit is taking its turn, or the end of the turn is pending.
    bool ranksBroken_ = false;   ///< Someone has left their place or their depth since the queue was last empty.
};
