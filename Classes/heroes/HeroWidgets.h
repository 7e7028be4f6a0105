// What the hero screens draw alike.
#pragma once

#include <functional>
#include <string>

#include "data/BattleData.h"
#include "framework/Ui.h"

class Equip2;
class Role2;

/// Writes HP, AD, DP and SD into the texts named `namePrefix` and 0 to 3.
void setStatTexts(Node* root, const std::string& namePrefix, const BattleData& stats, const std::string& sign = {});

/// The hero's small card, tagged with its ObjectID. Its strip shows the figure that `key` sorts by, or else the name.
NodePtr createRosterCard(const Role2& hero, const std::string& key);

/// Writes the name, the quality, the stats and their power score above and below a hero who stands on a stage.
void showHeroHeader(Node* layout, const Role2& hero, const BattleData& stats);

/// Draws what the hero wears into the four slots "Button_84_zb_0" and on. A worn piece opens its panel, from which it
/// can be taken off; a tap on the rest of a slot reports the slot's type.
void showWornPieces(Node* root, Role2& hero, const std::function<void(const std::string& type)>& onSlotTap,
                    const std::function<void()>& onTakenOff);

/// Lets a field that lies over a name edit it in place. `onEvent` hears whether the player is still typing.
void editInPlace(Text* name, TextField* field, std::function<void(bool typing)> onEvent);

/// For a screen that finds no hero to show, while it is being built.
void returnToHeroList(Node& screen);

/// A list of buttons of which one is chosen. What each stands for is the caption in one of its texts.
class CaptionTabs {
public:
    CaptionTabs() = default;
    CaptionTabs(Node* list, std::string captionName, const std::function<void(const std::string& caption)>& onTap);

    Node* list() const { return list_; }
    /// The caption itself, or for an empty one that of the first button.
    std::string orFirst(const std::string& caption) const;
    /// Gives the button with that caption, if any, the chosen look.
    void mark(const std::string& caption) const;

private:
    std::string captionOf(SearchRoot tab) const;

    Node* list_ = nullptr;
    std::string captionName_;
};
