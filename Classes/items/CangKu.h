// The backpack (仓库).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/CScene.h"
#include "items/ItemGrid.h"

class CIcon;
class Daoju;
class Daoju_Role;

/// Lists the player's items by tab, describes the chosen one, and uses it: opens a gift pack, eats food, composes a
/// hero from fragments, or leads to the screen where the item is needed.
class CangKu : public CScene {
public:
    /// The catalogue items that belong on a tab, whether owned or not.
    static std::vector<const Daoju*> getObjectByType(const std::string& caption);

    /// Shows the tab with that caption, with nothing chosen.
    void initByType(const std::string& caption);
    /// Chooses one of the listed items (物品). An index without an item is ignored.
    void chooseWuPinIndex(int index);
    /// Describes an item and readies the action button for it.
    void showDecs(const Daoju* item);

private:
    bool init() override;
    void reshByObjects(const std::vector<const Daoju*>& items);
    void clearDesc();
    void offer(const char* caption, std::function<void()> action);
    /// After some of the described item were used up.
    void reshCounts();
    void showFragmentProgress(const Daoju_Role& hero);

    // What the action button does (CangKuActions.cpp).
    void offerActionFor(const Daoju& item);
    void compose(const Daoju& fragment, const Daoju_Role& hero);
    void openGiftPack(const Daoju& pack);
    void eat(const Daoju& food);
    void sell(const Daoju& blueprint);

    std::vector<Button*> tabs_;
    ItemGrid grid_;
    Node* iconHolder_ = nullptr;
    Text* title_ = nullptr;
    Text* description_ = nullptr;
    ListView* statLines_ = nullptr;
    Button* actionButton_ = nullptr;
    Text* actionCaption_ = nullptr;

    std::string currentType_;
    std::vector<const Daoju*> listed_;
    const Daoju* described_ = nullptr;
    CIcon* describedIcon_ = nullptr;
};
