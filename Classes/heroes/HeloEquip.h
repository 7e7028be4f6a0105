// The hero's (Helo) equipment screen.
#pragma once

#include <string>

#include "framework/CScene.h"
#include "heroes/HeroWidgets.h"
#include "items/ItemGrid.h"

class Equip2;
class Role2;

/// The chosen hero with its four slots, beside the player's pieces of one type. A piece is compared with the one worn,
/// and put on or taken off, through its panel.
class HeloEquip : public CScene {
public:
    /// Draws the hero's side.
    void reshData();
    /// Lists the pieces of a type, the strongest first. An empty type is that of the first tab.
    void reshBySort(const std::string& type);
    /// Puts on the best free pieces.
    void doAutoEquip();

private:
    bool init() override;
    void reshAll();
    void showPanelsFor(Equip2& piece);

    Node* layout_ = nullptr;
    CaptionTabs tabs_;
    ItemGrid grid_;
    TapFilter taps_;

    /// Null only while a player without heroes is being led back.
    Role2* hero_ = nullptr;
    std::string type_;
};
