// The blacksmith (铁匠铺).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forge/EquipmentList.h"
#include "forge/Recipe.h"
#include "framework/CScene.h"
#include "items/ItemGrid.h"
#include "items/ItemPages.h"

class CBaseObject;
class CIcon;
class Daoju_Baoshi;

/// A frame around four pages, each in a file of its own. It opens on the gem page.
class TieJiangPuScene : public CScene, public ItemPages {
public:
    // Each builds its page afresh: forging (锻造), gems (镶嵌), synthesis (合成) and decomposition (分解).
    void initDZ2();
    void initXQ();
    void initHC();
    void initFJ();

    void showPageForItemType(const std::string& type) override;

    // The gem page, as the tutorial drives it. Each turns to that page if another is shown, and an index outside its
    // list is ignored.
    void chooseEquipByIndex(int index);
    /// Opens the next socket of the chosen piece, for ingots.
    void doHotle();
    /// Lists the owned gems (宝石) of a kind, such as "绿宝石".
    void showBaoshi(const std::string& kind);
    void chooseBaoshiByIndex(int index);
    /// Sets the chosen gem into the chosen piece.
    void doXiangQian();

private:
    enum class Page { Forging, Gems, Synthesis, Decomposition };

    bool init() override;
    void update(float seconds) override;
    void openPage(Page page, std::string_view layoutFile);
    void fillGrid(const std::vector<CBaseObject>& stacks, const std::function<void(const Daoju&)>& onChoice);
    static Button* addStripCell(Node* strip, const NodePtr& icon);

    // TieJiangPuForging.cpp
    void initDZList();
    void showDZDesc(const Daoju_Book& book);
    void doDuanZao();

    // TieJiangPuGems.cpp
    void turnToGemPage();
    void xqShowEquip(Node* row, Equip2* piece);
    void showChangedPiece();
    void removeGems();

    // TieJiangPuSynthesis.cpp
    void initHCList();
    void showHCDesc(const Daoju& item, int quantity);
    void reshHCDesc();
    void doHeCheng();

    // TieJiangPuDecomposition.cpp
    void toggleForDecomposition(Node* row, Equip2* piece);
    void showFJDesc(const Equip2& piece);
    void initFJChoose();
    void doFenJie();

    Node* rootNode_ = nullptr;
    Node* pagePanel_ = nullptr;
    Node* pageNode_ = nullptr;
    Page page_ = Page::Gems;
    /// In the order of `Page`.
    std::array<Widget*, 4> tabs_{};

    // Forging and synthesis.
    ItemGrid grid_;
    std::optional<Recipe> recipe_;
    int quantity_ = 1;

    // Gems and decomposition.
    EquipmentList equipList_;
    Equip2* chooseEquip_ = nullptr;
    /// The chosen piece's row; none once the list has been rebuilt.
    Node* chooseNode_ = nullptr;
    std::string baoshiType_;
    std::vector<CIcon*> baoshiIcons_;
    CIcon* chooseBaoshiIcon_ = nullptr;
    /// The pieces to decompose, in the order in which they were chosen.
    std::vector<Equip2*> fjList_;
};
