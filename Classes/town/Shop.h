// The shop, which is also the base of the mystery shop.
#pragma once

#include <string>
#include <vector>

#include "framework/CScene.h"
#include "items/ItemGrid.h"
#include "town/ShopGood.h"

/// Tabs, sub-tabs and a grid of goods. A card opens a popup in which the player picks a quantity and buys.
class Shop : public CScene {
public:
    /// Lists a tab. An empty sub-tab stands for the first.
    virtual void initType(const std::string& type, const std::string& smallType);

    /// Opens the popup for one of the listed goods (物品). An index without goods is ignored.
    void showWuPinIndex(int index);
    /// Buys what the popup shows, if it is open.
    void doBuy();

protected:
    /// Loads the layout and wires what both shops have: help, tabs, grid and popup.
    void loadShop(std::string_view layoutFile, std::string_view tabListName, std::string_view gridName);
    /// Returns the index of the tab, or -1 when there is none of that name.
    int markTab(const std::string& type);
    /// Shows the cards, their line of text and the sub-tabs.
    void showListing(const std::string& type, const ShopListing& listing);

    Node* rootNode_ = nullptr;

private:
    bool init() override;
    void update(float seconds) override;
    void showSubTabs(const std::string& type, const ShopListing& listing);
    /// Shows how many of an item the player has in the points panel, in a shop that has one.
    void chageNumByNode(const std::string& itemName);
    static void showPurchases(Node* card, const ShopGood& good);

    // The popup (ShopPopup.cpp).
    void wirePopup();
    void describeSelectedGood();
    void hidePopup();
    void repeatWhileHeld(std::string_view buttonName, void (Shop::*step)(), float pause, bool stopsOnMove);
    void plusStep();
    void minusStep();
    void showTotal();

    Node* tabs_ = nullptr;
    ItemGrid grid_;
    TapFilter gridTaps_;
    std::vector<const ShopGood*> goods_;

    Node* popup_ = nullptr;
    /// Null while the popup is closed. Goods are rows of a table and outlive any listing; their card does not.
    const ShopGood* selectedGood_ = nullptr;
    NodeRef<> selectedRow_;
    int buyCount_ = 1;
    int holdSteps_ = 0;
};
