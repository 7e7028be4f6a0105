// The screen that decomposes (分解) heroes, or lets them be reborn without their stars.
#pragma once

#include <string>
#include <vector>

#include "framework/CScene.h"

class Role2;
class RoleList;

/// A column of heads beside one page for each tab. A tab's caption says which page it is.
class RoleFenJie : public CScene {
private:
    bool init() override;
    void wireTabs();
    void wireDecomposition();
    /// Builds the page of that tab afresh, with no one chosen.
    void initType(int pageIndex);
    std::vector<Role2*> getRolesByType() const;
    /// A head was tapped.
    void initRole(Role2* hero);

    void choose(Role2* hero);
    void chooseAutomatically();
    void deleteChoose(Role2* hero);
    /// Shows the chosen heroes and their yield.
    void initChoose();
    void decompose();

    /// Null empties the place.
    void placeForRebirth(Role2* hero);
    void rebirth();

    Node* root_ = nullptr;
    RoleList* headList_ = nullptr;
    std::vector<Widget*> tabs_;
    /// By quality.
    std::vector<CheckBox*> qualityBoxes_;

    int pageIndex_ = 0;
    std::string pageName_;
    Node* panel_ = nullptr;
    std::vector<Role2*> displayed_;
    std::vector<Role2*> chosen_;
    Role2* toBeReborn_ = nullptr;
};
