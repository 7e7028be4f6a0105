// Setting a battle up: the layout, the two sides and the displays of their souls.
#include "battle/BaseZDScene.h"

#include <algorithm>

#include "battle/BattleExtLayer.h"
#include "battle/RoleHeadInfo.h"
#include "battle/RoleMoveHead.h"
#include "data/RoleTool.h"
#include "engine/anim/ArmatureData.h"
#include "framework/DongHuaTool.h"
#include "items/CIcon.h"

namespace {

constexpr int LayoutTag = 123;
constexpr int ControlsZOrder = 90;
constexpr int MaskZOrder = 100;
/// The tag and the z-order of a unit's detail panel.
constexpr int DetailLayer = 88;

// Lights the first `count` orbs of the list and puts out the rest.
void showOrbs(const Node& list, int count) {
    for (int i = 0; i < list.getChildrenCount(); ++i) {
        auto* orb = static_cast<Widget*>(list.getChildren()[i].get());
        Node* glow = widget(orb, "FileNode_3");
        const bool lit = i < count;
        // The glow's visibility records the state of the orb. Going from 2 to 3 therefore animates
        // only the third one.
        if (glow->isVisible() == lit) continue;
        glow->setVisible(lit);
        // Stops an earlier change halfway, whose callback would otherwise still set the old state.
        orb->stopAllActions();
        // An orb being lit is enabled at once, while one being put out stays enabled until it has
        // shrunk.
        if (lit) orb->setEnabled(true);
        orb->runAction(act::sequence({
            act::scaleTo(0.2f, lit ? 1.2f : 0.2f),
            act::call([orb, lit] { orb->setEnabled(lit); }),
            act::scaleTo(0.2f, 1),
        }));
    }
}

}  // namespace

bool BaseZDScene::init() {
    // Figures of earlier screens would otherwise pile up in memory.
    engine::ArmatureStore::clear();
    if (!CScene::init()) return false;
    // The units breathe while the battle waits for its next move, and that wait should look as smooth as the move.
    setDrawnEveryFrame(true);
    // The layout has to be in place first, as the lookups below and the filling of both sides
    // search in sceneNode_.
    addSceneNode();

    battlefield_ = widget(sceneNode_, "Panel_1_1");
    maskSprite_ = battlefield_->addChild(create<Sprite>("mengb.png"), MaskZOrder);
    maskSprite_->setPosition(battlefield_->getContentSize().center());
    maskSprite_->setVisible(false);
    actionBar_ = widget(sceneNode_, "xingdongtiao_3");
    panelUp_ = widget(sceneNode_, "Panel_Up");
    panelDown_ = widget(sceneNode_, "Panel_Down");
    ownCutIns_ = widget(sceneNode_, "Panel_1");
    enemyCutIns_ = widget(sceneNode_, "Panel_1_0");

    extLayer_ = addChild(create<BattleExtLayer>([this] { setGameWin(false); }), ControlsZOrder);
    extLayer_->setName("extNode");

    DongHuaTool::getInstance()->createZhanDouEff();
    initMy();
    initEnemy();
    // Draws the player's empty soul display. clearSide does this only for the enemy.
    setMyHunCount(0);
    after(0.2f, [this] {
        // The battle may already be over when the delay ends, and must not be started then.
        if (!isOver_) gameSatr();
    });
    return true;
}

void BaseZDScene::addSceneNode() {
    useLayout("ZhanDou/Leitai_0.csb");
}

// Replaces a layout loaded before. The pointers that init takes from the layout, such as
// battlefield_, belong to the one it found, so a later change of layout needs them looked up
// again.
void BaseZDScene::useLayout(std::string_view file) {
    removeChildByTag(LayoutTag);
    sceneNode_ = addChild(loadLayout(file));
    sceneNode_->setTag(LayoutTag);
}

// A slot out of range gives null, just like an empty one, so callers need a single check.
BBRole* BaseZDScene::getRole(Side side, int slot) const {
    return slot >= 0 && slot < LineUpSize ? getArmy(side).roles[slot].get() : nullptr;
}

void BaseZDScene::initMy() {
    fillSide(Side::Own, ownUnitKey);
    // Without a single unit in the stored line-up, the heroes with the most power step in. With
    // only two heroes, slots 0 and 1 are filled and the rest stay empty.
    if (!my_.liveRoles.empty()) return;
    const std::vector<Role2*> strongest =
        RoleTool::getInstance()->getHeloByType(herofilter::Power, herofilter::Descending);
    for (int slot = 0; slot < LineUpSize && slot < std::ssize(strongest); ++slot) {
        placeUnit(BBRole::create(strongest[slot]->createRoleBattleData()), Side::Own, slot);
    }
}

void BaseZDScene::initEnemy() {
    fillSide(Side::Enemy, enemyUnitKey);
}

// `keyOfSlot` gives the stored key of each slot. An empty text there makes a null unit, which
// placeUnit skips, so the slot stays free.
void BaseZDScene::fillSide(Side side, StoredKey<std::string> (*keyOfSlot)(int)) {
    clearSide(side);
    for (int slot = 0; slot < LineUpSize; ++slot) placeUnit(BBRole::create(keyOfSlot(slot).get()), side, slot);
}

// The units must leave the scene before the army is replaced, because its roles are the way to
// reach them. The new value drops the units, the lists that point to them, the souls and the team
// buffs in one step, and reads the formation again.
void BaseZDScene::clearSide(Side side) {
    resetFight();
    for (const std::shared_ptr<BBRole>& unit : army(side).roles) {
        if (!unit) continue;
        unit->vanish();
        unit->removeFromParent();
    }
    army(side) = {.formation = readFormation(side)};
    if (side == Side::Enemy) setEyHunCount(0);
}

// The side and the slot are set before initRole, which needs them to turn the body and to find the
// place in the formation. Callers go through the slots upwards, which puts liveRoles in slot
// order.
void BaseZDScene::placeUnit(const std::shared_ptr<BBRole>& unit, Side side, int slot) {
    if (!unit) return;
    unit->setTeamType(side);
    unit->setTeamIndex(slot);
    unit->setIsAuto(side == Side::Enemy);
    army(side).roles.at(slot) = unit;
    army(side).liveRoles.push_back(unit.get());
    initRole(unit.get());
}

void BaseZDScene::initRole(BBRole* unit) {
    // Only the body is mirrored, so that the signs on its holder stay readable.
    const NodePtr holder = create<Node>();
    holder->addChild(create<Sprite>("ambient/shadow.png"));
    Node* body = holder->addChild(unit->createBody());
    // Bodies are made facing left, so the player's own are flipped to face right.
    if (unit->getTeamType() == Side::Own) body->setScaleX(-body->getScaleX());
    holder->setContentSize(body->getContentSize());
    unit->setBody(holder);

    const FormationSlot& slot = army(unit->getTeamType()).formation.at(unit->getTeamIndex());
    unit->setHome(slot.stance);
    unit->setRowIndex(slot.row);
    battlefield_->addChild(unit->shared_from_this());

    const auto marker = create<RoleMoveHead>(*unit);
    actionBar_->addChild(marker);
    unit->setMoveHead(marker);
    // Comes after setHome and setMoveHead, since it puts the unit at its home and resets the
    // marker too.
    unit->reshInit();
    addCard(*unit);
    unit->setRoleCallBack([this](BBRole& sender, RoleEvent event) { setRoleCallBck(sender, event); });
}

Node* BaseZDScene::cardStrip(Side side) {
    return widget(sceneNode_, side == Side::Own ? "ListView_10" : "ListView_10_0");
}

void BaseZDScene::addCard(BBRole& unit) {
    const auto card = create<RoleHeadInfo>(unit);
    cardStrip(unit.getTeamType())->addChild(card);
    unit.setInfoHead(card);
    onClick(card->getSkillButton(), [this, &unit] {
        // Checked at the click and not when the card is made, so a unit that has since died or
        // been switched to automatic does not react.
        if (!canCastSkill_ || unit.getIsAuto() || unit.getIsDie()) return;
        doRoleHelloSkill(&unit);
        unit.getInfoHead()->getSkillButton()->setVisible(false);
    });
    showDetailWhileHeld(unit);
}

void BaseZDScene::showDetailWhileHeld(BBRole& unit) {
    // The button's tag says whether it is armed, which it is again every second.
    Button* button = unit.getInfoHead()->getIcon()->getClickBtn();
    button->schedule("arm", 1, [button] { button->setTag(1); });
    // The tag is 1 when armed and 0 once a panel was shown, so quick repeated presses open no
    // second panel until the timer arms the button again. Returning null shows nothing.
    showWhileHeld(button, [this, &unit, button]() -> Node* {
        if (!skillIdle_ || button->getTag() != 1) return nullptr;
        button->setTag(0);
        Node* panel = addChild(unit.getRoleBattleNode(), DetailLayer);
        panel->setTag(DetailLayer);
        panel->setPosition({524, 380});
        // A fallen unit's card is taken away, and never hears the finger lift.
        panel->schedule("watch", 0, [panel, button] {
            if (!button->isRunning()) panel->removeFromParent();
        });
        return panel;
    });
}

// Also redraws the progress bar from hunProgress, so a change of progress has to be stored before
// this is called. A progress of 3 enables the first three marks.
void BaseZDScene::setMyHunCount(int count) {
    const Node* bar = widget(sceneNode_, "ListView_16");
    for (int i = 0; i < bar->getChildrenCount(); ++i) {
        static_cast<Widget&>(*bar->getChildren()[i]).setEnabled(i < my_.souls.hunProgress);
    }
    my_.souls.hunCount = std::clamp(count, 0, Souls::Most);
    showOrbs(*widget(sceneNode_, "ListView_1_0_0"), my_.souls.hunCount);
}

void BaseZDScene::setEyHunCount(int count) {
    ey_.souls.hunCount = std::clamp(count, 0, Souls::Most);
    showOrbs(*widget(sceneNode_, "ListView_1_0_0_0"), ey_.souls.hunCount);
}

// Goes through the setters so that the display keeps up with the count. They also clamp: a count
// of 1 with -3 points gives -2, which becomes 0, and anything above Souls::Most is lost.
void BaseZDScene::addSouls(Side side, int points) {
    const int count = army(side).souls.hunCount + points;
    side == Side::Own ? setMyHunCount(count) : setEyHunCount(count);
}
