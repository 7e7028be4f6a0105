/*
 * Edits a working copy of a team, `team_`, and redraws heads, strategist mark and roster from it
 * after a change. A tap on a slot empties it and puts the cursor there; a tap on a roster card
 * fills the cursor's slot and moves on to the next. Two flags record unsaved edits: one for
 * changed slots, one for a new strategist. They decide whether leaving asks first, and the slot
 * flag also decides whether a confirmed team still belongs to its preset.
 */
#include "heroes/Duiwu.h"

#include <vector>

#include "data/RoleTool.h"
#include "framework/Children.h"
#include "framework/ToastLayer.h"
#include "heroes/HeroWidgets.h"
#include "heroes/LineUpButton.h"
#include "items/CIcon.h"

namespace {

constexpr GridShape RosterShape{.pitch = {100, 140},
                                .first = {58, 66},
                                .minRows = 0,
                                .framesEmptyCells = false,
                                .selectionPicture = "RoleInfo/xuanzekuang.png"};

const Role2* heroOf(int objectID) {
    return RoleTool::getInstance()->getRoleByID(objectID);
}

std::string slotButtonName(int slot) {
    return format("Button_44_now_0_%d", slot);
}

// Takes any int, so callers may pass NoSlot or the number after the last slot.
bool isSlot(int slot) {
    return slot >= 0 && slot < LineUpSize;
}

}  // namespace

bool Duiwu::init() {
    Layer::init();
    layout_ = addChild(loadLayout("duiwu/DuiWu_0.csb"));
    slots_ = widget(layout_, "ListView_11_Now_0");
    name_ = widget<Text>(layout_, "Text_1_now_0");
    mode_ = NowAttType.get();
    teamIndex_ = teamPresetKey(mode_).get();

    showHelpWhileHeld(layout_, "Button_14");
    onClick(layout_, "Button_10012", [this] { showChooseJunshi(); });
    onClick(layout_, "Button_100", [this] { leave(); });
    Node* confirm = onClick(layout_, "Button_2_0", [this] { doAtt(); });
    Node* save = onClick(layout_, "Button_2_0_0", [this] { doSave(); });
    for (int slot = 0; slot < LineUpSize; ++slot)
        onClick(slots_, slotButtonName(slot), [this, slot] { tapSlot(slot); });
    // Has to come before `showTeam`, which marks the cards of the roster.
    buildRoster();
    buildPresets();
    wireNameField();

    // In this mode there is no team to confirm, so `team_` stays as constructed; other modes load
    // theirs.
    if (mode_ == teammode::PresetsOnly) {
        confirm->setVisible(false);
    } else {
        save->setPositionY(110);
        team_ = Team::ofMode(mode_);
    }
    if (teamIndex_ != NoPreset) name_->setString(presetNameKey(teamIndex_).get());
    // Without a cursor, taps on the roster do nothing until a slot has been tapped.
    moveCursorTo(NoSlot);
    showTeam();
    return true;
}

void Duiwu::buildRoster() {
    auto* view = widget<ScrollView>(layout_, "ScrollView_35");
    const TapFilter taps(view);
    std::vector<NodePtr> cards;
    for (const Role2* hero : RoleTool::getInstance()->getHeloByType(herofilter::Stars, herofilter::Descending)) {
        // Taken before the card is appended, this is the card's place in `cards` and so its entry
        // in the grid that is filled from it.
        const int index = static_cast<int>(cards.size());
        const NodePtr& card = cards.emplace_back(createRosterCard(*hero, herofilter::Stars));
        taps.onClick(widget<Widget>(card, "Button_1"), [this, index] { tapRosterCard(index); });
    }
    roster_ = ItemGrid(*view, RosterShape);
    roster_.fill(cards);
}

void Duiwu::tapSlot(int slot) {
    removeRoleByIndex(slot);
    // The slots no longer match the named preset, so its name goes too.
    name_->setString("");
    moveCursorTo(slot);
}

void Duiwu::tapRosterCard(int index) {
    const int objectID = roster_.entry(index)->getTag();
    const int presentSlot = team_.slotOf(objectID);
    // A hero may stand in one slot only. With the cursor on slot 3, tapping the hero of slot 1
    // does nothing, while tapping the one already in slot 3 goes through.
    if (roleIndex_ == NoSlot || (isSlot(presentSlot) && presentSlot != roleIndex_)) return;
    initRole(objectID, roleIndex_);
    roster_.select(index);
}

void Duiwu::initRole(int objectID, int slot) {
    if (!isSlot(slot)) return;
    // Emptying the slot first also dismisses its old hero as strategist and marks the team as
    // changed.
    removeRoleByIndex(slot);
    if (heroOf(objectID)) team_.members[slot] = objectID;
    // After the last slot the number is out of range, which hides the cursor and ends the filling.
    moveCursorTo(slot + 1);
    showTeam();
}

void Duiwu::removeRoleByIndex(int slot) {
    if (!isSlot(slot)) return;
    // The strategist must be a member of the team, so he loses the post with his slot. 0 stands
    // for nobody, in the slots as well.
    if (team_.members[slot] == team_.strategist) team_.strategist = 0;
    team_.members[slot] = 0;
    isChanged_ = true;
    showTeam();
}

void Duiwu::setJunshiId(int objectID) {
    // Choosing the present strategist again is no change and must not make `leave` ask.
    if (!isSlot(team_.slotOf(objectID)) || team_.strategist == objectID) return;
    team_.strategist = objectID;
    hasNewStrategist_ = true;
    showTeam();
}

void Duiwu::moveCursorTo(int slot) {
    roleIndex_ = isSlot(slot) ? slot : NoSlot;
    Node* cursor = widget(layout_, "Image_now_96");
    cursor->setVisible(isSlot(slot));
    if (isSlot(slot)) cursor->setPosition(widget(slots_, slotButtonName(slot))->getPosition());
}

void Duiwu::showTeam() {
    showHeads(team_, *slots_, "Image_83_now_", *widget(layout_, "Image_now_1"));
    for (int index = 0; index < roster_.size(); ++index) {
        Node* card = roster_.entry(index);
        setShown(card, "Button_2", isSlot(team_.slotOf(card->getTag())));
    }
}

void Duiwu::showHeads(const Team& team, const Node& heads, const std::string& holderPrefix, Node& strategistMark) {
    strategistMark.setVisible(team.strategist != 0);
    // Stops at the shorter of the two, so a row with fewer heads than slots is not read past its
    // end.
    for (int slot = 0; slot < LineUpSize && slot < heads.getChildrenCount(); ++slot) {
        Node* head = heads.getChildren()[slot].get();
        Node* holder = widget(head, holderPrefix + std::to_string(slot));
        const Role2* hero = heroOf(team.members[slot]);
        holder->setVisible(hero != nullptr);
        fillHolder(holder, hero ? hero->getIcon2() : nullptr);
        // The mark is a single node that moves to the strategist's head, offset by 30 each way.
        if (hero && team.members[slot] == team.strategist)
            strategistMark.setPosition(head->getPosition() + Vec2{30, 30});
    }
}

void Duiwu::showChooseJunshi() {
    Node* chooser = widget(layout_, "Button_2JUNSHI");
    chooser->setVisible(true);
    onClick(layout_, "Button_2JUNSHI", [chooser] { chooser->setVisible(false); });

    Node* cards = widget(chooser, "ScrollView_2");
    // The chooser is only hidden when it closes, so the cards of the last opening are still there.
    cards->removeAllChildren();
    for (int slot = 0; slot < LineUpSize; ++slot) {
        const Role2* hero = heroOf(team_.members[slot]);
        if (!hero) continue;
        Node* card = cards->addChild(createRosterCard(*hero, herofilter::Stars));
        card->setScale(2);
        // The place follows the slot and not the count of cards, so an empty slot leaves a gap:
        // slot 0 stands at x 160, slot 2 at 540.
        card->setPosition({190 * slot + 160, 300});
        onClick(card, "Button_1", [this, chooser, objectID = hero->getObjectID()] {
            chooser->setVisible(false);
            setJunshiId(objectID);
        });
    }
    setShown(chooser, "EmptyHint", cards->getChildrenCount() == 0);
}

bool Duiwu::requireStrategist() const {
    if (team_.strategist == 0) showMessage("请点击【军师】按钮,并选择一个军师", 1);
    return team_.strategist != 0;
}

void Duiwu::doAtt() {
    if (!requireStrategist()) return;
    // Changed slots cut the tie to the preset. A new strategist alone keeps it, which is why he
    // has a flag of his own.
    team_.confirmFor(mode_, isChanged_ ? NoPreset : teamIndex_);
    relabelLineUpButton(mode_);
    // Comes last, because leaving the parent may destroy this screen.
    removeFromParent();
}

void Duiwu::leave() {
    if (!isChanged_ && !hasNewStrategist_) return removeFromParent();
    // Set second, the cancel button stands on the right and takes the back key, so pressing back
    // keeps the player on this screen with the edits intact.
    showDialog("队伍信息已发生变动,您确定不进行保存吗？", this)
        ->setSure("不保存", [this] { removeFromParent(); })
        ->setCancel("我再看看");
}
