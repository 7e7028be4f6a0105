// The hero's (role) attributes and equipment screen, to which the backpack leads for a piece of equipment.
#pragma once

#include <string>
#include <vector>

#include "data/BattleData.h"
#include "framework/CScene.h"
#include "heroes/HeroWidgets.h"
#include "items/ItemGrid.h"
#include "items/ItemPages.h"

class Equip2;
class Role2;

/// A list of heads, the card of the hero chosen from it, and tabs: the player's pieces of each type, and the hero's
/// attributes, on which extra points can be tried out but never saved.
class RoleEquip : public CScene, public ItemPages {
public:
    /// Shows a hero. Null is ignored.
    void initRole(Role2* hero);
    /// Opens the tab of a type of equipment, or for "养成" the attributes.
    void initType(const std::string& type);
    void showPageForItemType(const std::string& type) override { initType(type); }
    /// Chooses one of the listed pieces (物品) and shows its panel. An index without a piece is ignored.
    void chooseWuPinIndex(int index);
    /// Puts the chosen piece on, if the player's level allows it.
    void useChoose();
    /// Leads to the development (养成) of the hero shown.
    void gotoYangcheng();

private:
    bool init() override;
    void wireButtons();
    void addHeadList(Role2* first);
    void showSlot(int slot);
    void showPanel(const NodePtr& panel, Vec2 place);
    void reshAfterChange();

    // The attributes (RoleEquipAttributes.cpp).
    void wirePreviewButtons();
    void reshAttr();

    Node* rootNode_ = nullptr;
    /// The hero's card.
    Node* infoNode_ = nullptr;
    CaptionTabs tabs_;
    ItemGrid grid_;
    TapFilter taps_;

    /// Null only while a player without heroes is being led back.
    Role2* showRole_ = nullptr;
    std::string nowType_;
    std::vector<Equip2*> candidates_;
    Equip2* chooseEquip_ = nullptr;
    /// The points being tried out. They stay when another hero is shown.
    BattleData addAttr_;
};
