// The hero (Helo) list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/CScene.h"
#include "heroes/HeroWidgets.h"
#include "items/ItemGrid.h"

class PresetPanel;
class Role2;

/// The player's heroes as a grid of cards, sorted or filtered, or else the atlas (图鉴) of all there are. Beside the
/// grid stands the chosen hero, whom the equipment and development screens then open on.
class HeloPan : public CScene {
public:
    /// Lists the heroes by one of the keys of `RoleTool::getHeloByType`, or the atlas. An empty order is the key's
    /// usual one.
    void reshBySort(const std::string& key, std::string order);
    /// Chooses a hero: for the open preset panel, else to be shown. Null is ignored.
    void initRole(Role2* hero);
    void chooseRoleId(int objectID);
    /// The tutorial's choice by position, which this list leaves to the player's own tap.
    void chooseIndex(int /*index*/) {}
    void chooseRoleByIndex(int /*index*/) {}
    /// Opens the panel of team (队伍) presets.
    void showDuiWu();
    /// Fills the detail panel.
    void reshRoleData(Role2* hero);

private:
    bool init() override;
    void wireSortControls();
    const CaptionTabs* orderTabsOf(const std::string& key) const;
    Role2* listOwnedHeroes(const std::string& order);
    Role2* listAtlas(const std::string& grade);
    void fillGrid();
    void markPresetMembers();
    void closePanels();
    bool isAtlas() const;

    // The detail panel (HeloPanDetail.cpp).
    void wireDetail();
    void showRole(Role2* hero);
    void showEquipmentTab(bool shown);
    void showButtonsOfPage();

    Node* layout_ = nullptr;
    Node* sortPanel_ = nullptr;
    CaptionTabs keyTabs_;
    CaptionTabs starList_;
    CaptionTabs guoList_;
    CaptionTabs labelList_;
    ItemGrid grid_;
    TapFilter taps_;
    PageView* pages_ = nullptr;
    /// Null while it is closed.
    PresetPanel* presetPanel_ = nullptr;

    std::string key_;
    std::vector<Role2*> roles_;
    /// The atlas lists heroes that exist only here.
    std::vector<std::shared_ptr<Role2>> atlasRoles_;
    /// The atlas opens on the hero of this name.
    std::string nowRoleName_;
};
