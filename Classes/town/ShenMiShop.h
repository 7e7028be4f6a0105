// The mystery shop (神秘商店).
#pragma once

#include <string>
#include <vector>

#include "town/Shop.h"

class Role2;

/// Sells for soul beads, and has a page on which spare heroes are decomposed (分解) into them.
class ShenMiShop : public Shop {
public:
    void initType(const std::string& type, const std::string& smallType) override;

private:
    bool init() override;
    void update(float seconds) override;

    // The decomposition page (ShenMiShopFJ.cpp).
    void initFJ();
    void listCandidates();
    void choose(Role2* hero);
    void chooseAutomatically();
    /// Takes a hero out of the selection.
    void deleteRoleByID(int objectID);
    void showSelection();
    void decompose();

    Node* page_ = nullptr;
    /// The owned heroes of the ticked qualities.
    std::vector<Role2*> candidates_;
    std::vector<Role2*> selection_;
};
