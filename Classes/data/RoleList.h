// The scrolling column of hero heads.
#pragma once

#include <functional>
#include <vector>

#include "framework/Clicks.h"
#include "framework/StoredKey.h"

class Role2;

/// The ObjectID of the hero that a head list starts on; -1 for no one. This is not the hero list's "chooseRoleId".
inline const StoredKey<int> ChosenHeadId{"ChooseRoleID"};

/// Lets the player pick one of some heroes (roles). It is 87 x 442 unless resized before `createHeadList`. However many
/// it lists, only ten rows around the scroll position have nodes; each is tagged with its row.
class RoleList : public ScrollView {
public:
    /// The head is null for a row that has no node just now.
    using ChoiceCallback = std::function<void(Role2* hero, Node* head)>;

    /// Replaces the list, with no one chosen.
    void createHeadList(std::vector<Role2*> heroes);
    void setClickNodeCallBack(ChoiceCallback callback) { clickNodeCallBack_ = std::move(callback); }

    // Choosing moves the marker and runs the callback. A hero that is not listed is ignored.
    void chooseRoleID(int objectID);
    void chooseRoleIndex(int row);
    void chooseRole(Role2* hero, Node* head);

    /// The centre of a row, in the inner container.
    Vec2 getPosByIndex(int row) const;
    /// Keeps heads for the ten rows from `first` on, and renews their masks. It does not scroll.
    void moveToRoleIndex(int first);
    /// Has every head built again, after the heroes' looks have changed.
    void reshView() { needResh_ = true; }

    /// The heroes whose heads are dimmed.
    std::vector<Role2*> markRoles;
    /// The row last given to `chooseRoleIndex`.
    int chooseIndex = 0;

private:
    bool init() override;
    int firstRowInWindow() const;
    Node* addHead(int row);

    std::vector<Role2*> roles_;
    Node* chooseSprite_ = nullptr;
    TapFilter tapFilter_;
    bool needResh_ = true;
    ChoiceCallback clickNodeCallBack_;
};
