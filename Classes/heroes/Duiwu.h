// The line-up (duiwu) screen: which five heroes fight in a mode, and who is their strategist (junshi).
#pragma once

#include <string>

#include "framework/CScene.h"
#include "heroes/Team.h"
#include "items/ItemGrid.h"

/// Lies over the screen that opened it and edits the team of the mode in `NowAttType`. Nothing is stored until the
/// player confirms the team or saves it as a preset.
class Duiwu : public Layer {
public:
    /// Puts an owned hero into a slot. Any other ObjectID empties it.
    void initRole(int objectID, int slot);
    void removeRoleByIndex(int slot);
    /// Ignored for a hero who is not in the team.
    void setJunshiId(int objectID);
    void showChooseJunshi();
    /// Confirms the team for the mode, and leaves.
    void doAtt();
    /// Offers to save the team into the chosen preset.
    void doSave();
    /// Draws a preset's entry from the save.
    void reshTeam(int preset);

private:
    static constexpr int NoSlot = -1;

    bool init() override;
    void buildRoster();
    void tapSlot(int slot);
    void tapRosterCard(int index);
    void moveCursorTo(int slot);
    void showTeam();
    bool requireStrategist() const;
    void leave();

    /// Fills a row of five heads, whose picture holders are named `holderPrefix` and the slot.
    static void showHeads(const Team& team, const Node& heads, const std::string& holderPrefix, Node& strategistMark);

    // The presets and the name field (DuiwuPresets.cpp).
    void buildPresets();
    void wireNameField();
    void choosePreset(int preset);

    Node* layout_ = nullptr;
    Node* slots_ = nullptr;
    Text* name_ = nullptr;
    ScrollView* presets_ = nullptr;
    /// The entry that is shown as chosen, or null.
    Widget* teamButton_ = nullptr;
    /// Its cards are tagged with their heroes' ObjectIDs.
    ItemGrid roster_;

    std::string mode_;
    Team team_;
    /// The preset that the team was loaded from, or is to be saved into.
    int teamIndex_ = NoPreset;
    /// The slot that the next hero goes into.
    int roleIndex_ = NoSlot;
    /// A save is waiting for its target, so tapping a preset does not load it.
    bool isChooseSaveTeam_ = false;
    /// The slots are no longer those that were loaded or saved.
    bool isChanged_ = false;
    /// Leaving would lose the choice, but the team still counts as its preset's.
    bool hasNewStrategist_ = false;
};
