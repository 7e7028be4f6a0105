/*
 * Edits the stored team presets in a list of entries, each found again by its preset number.
 * Choosing an entry loads its team into team_ and puts the cursor on the first empty slot; place
 * fills the slot under the cursor and moves it on. chooseRoleToTeamIndex keeps team_, the store
 * and the icon in step. It and moveCursorTo look the entry up by teamIndex_, so choosePreset has
 * to come first.
 */
#include "heroes/PresetPanel.h"

#include <algorithm>

#include "data/RoleTool.h"
#include "framework/Children.h"
#include "heroes/HeroWidgets.h"
#include "items/CIcon.h"

namespace {

constexpr int EntryPitch = 120;

void showMember(Node* entry, int slot, int objectID) {
    const Role2* hero = RoleTool::getInstance()->getRoleByID(objectID);
    fillHolder(widget(entry, format("Image_83_%d", slot)), hero ? hero->getIcon2() : nullptr);
}

Widget* slotButton(Node* entry, int slot) {
    return widget<Widget>(entry, format("Button_44_0_%d", slot));
}

}  // namespace

bool PresetPanel::init() {
    Layer::init();
    addChild(loadLayout("RoleInfo/DuiWu.csb"));
    entries_ = widget<ScrollView>(this, "ScrollView_1");
    entries_->setInnerContainerSize({0, PresetCount * EntryPitch + 15});
    taps_ = TapFilter(entries_);

    // Has to precede addEntry, which reads each name from the store.
    nameUnnamedPresets();
    for (int preset = 0; preset < PresetCount; ++preset) addEntry(preset);
    return true;
}

void PresetPanel::addEntry(int preset) {
    Node* entry = entries_->addChild(loadLayout("RoleInfo/DuiWuItem.csb"));
    entry->setTag(preset);
    // Preset 0 stands at 1090, preset 1 at 1090 - 120 = 970.
    entry->setPosition({6, 1090 - EntryPitch * preset});
    setText(entry, "Text_1", preset + 1);
    setText(entry, "Text_1_0", presetNameKey(preset).get());
    taps_.onClick(widget<Widget>(entry, "Button_1"), [this, preset] { choosePreset(preset); });
    wireNameField(entry, preset);

    const Team team = Team::ofPreset(preset);
    for (int slot = 0; slot < LineUpSize; ++slot) {
        showMember(entry, slot, team.members[slot]);
        taps_.onClick(slotButton(entry, slot), [this, slot] {
            removeRoleToTeamIndex(slot);
            moveCursorTo(slot);
        });
    }
}

void PresetPanel::wireNameField(Node* entry, int preset) {
    auto* name = widget<Text>(entry, "Text_1_0");
    editInPlace(name, widget<TextField>(entry, "TextField_1"), [=, this](bool typing) {
        setShown(entry, "shurukuang_1", typing);
        setShown(this, "Button_30", typing);
        // editInPlace has already copied the typed text into the name. It is stored once, when
        // typing ends, and not at each letter.
        if (!typing) presetNameKey(preset).set(name->getString());
    });
}

void PresetPanel::choosePreset(int preset) {
    teamIndex_ = preset;
    team_ = Team::ofPreset(preset);
    for (const NodePtr& entry : entries_->getChildren()) {
        const bool chosen = entry->getTag() == preset;
        widget<Widget>(entry, "Button_1")->setEnabled(!chosen);
        for (const char* editor : {"TextField_1", "RenameHint", "ListView_11_0"}) setShown(entry, editor, chosen);
    }
    // An empty slot holds 0. In a full team the search ends at LineUpSize, which moveCursorTo
    // turns into no cursor.
    moveCursorTo(static_cast<int>(std::find(team_.members.begin(), team_.members.end(), 0) - team_.members.begin()));
    onChange_();
}

void PresetPanel::place(const Role2& hero) {
    if (teamRoleIndex_ == NoSlot || holds(hero)) return;
    chooseRoleToTeamIndex(hero.getObjectID(), teamRoleIndex_);
    // The cursor goes to the next slot even if that is taken, so the next hero placed replaces the
    // one there.
    moveCursorTo(teamRoleIndex_ + 1);
}

bool PresetPanel::holds(const Role2& hero) const {
    return team_.slotOf(hero.getObjectID()) >= 0;
}

void PresetPanel::chooseRoleToTeamIndex(int objectID, int slot) {
    team_.members[slot] = objectID;
    presetMemberKey(teamIndex_, slot).set(objectID);
    showMember(entries_->getChildByTag(teamIndex_), slot, objectID);
    // Comes last, because the listener may ask holds, which reads team_.
    onChange_();
}

/// Past the last slot there is no cursor.
void PresetPanel::moveCursorTo(int slot) {
    teamRoleIndex_ = slot < LineUpSize ? slot : NoSlot;
    Node* entry = entries_->getChildByTag(teamIndex_);
    Node* cursor = widget(entry, "Image_96");
    cursor->setVisible(teamRoleIndex_ != NoSlot);
    if (teamRoleIndex_ != NoSlot) cursor->setPosition(slotButton(entry, slot)->getPosition());
}
