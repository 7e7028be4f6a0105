// The goods of the shop and the mystery shop: which are on offer, and what buying them does.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/StoredKey.h"

class TableRow;

inline constexpr char ShopTable[] = "WJ_Shop_Daoju";
inline constexpr char MysteryShopTable[] = "Shop_SMSD";

/// A row of a goods table.
struct ShopGood {
    static constexpr int FullPrice = 10;

    /// Unique over both tables, since it keys the day's purchases.
    int id = 0;
    /// The tab, the sub-tab and a line to show with them.
    std::string type;
    std::string smallType;
    std::string typeDesc;
    std::string name;
    /// The item that pays, and the list price of one unit.
    std::string costName;
    int costOne = 0;
    /// The condition (条件): a named counter and the least that it must be. No name, no condition.
    std::string conditionCounter;
    int conditionMinimum = 0;
    /// The share of the list price that is asked (折), in tenths.
    int zhe = FullPrice;
    /// Units a day, and the player's levels. A maximum of 0 is none.
    int maxCount = 0;
    int minLevel = 0;
    int maxLevel = 0;
    /// What one unit grants, as in "饭团x3,烤肉".
    std::string gets;
    std::string iconPath;
    std::string desc;

    static ShopGood read(TableRow& row);

    bool isDiscounted() const { return zhe != FullPrice; }
    /// The discount is rounded down for each unit.
    int unitPrice() const;
    std::int64_t priceOf(int units) const { return std::int64_t{unitPrice()} * units; }
    std::vector<GiveInfo> contents() const;

    StoredKey<int> boughtTodayKey() const;
    /// How many units can still be bought today; the largest int for goods without a limit.
    int unitsLeft() const;
};

/// What one sub-tab shows.
struct ShopListing {
    std::vector<const ShopGood*> goods;
    std::string smallType;
    /// All sub-tabs of the tab, also those with nothing on offer.
    std::set<std::string> smallTypes;
};

/// Lists a sub-tab; for an empty name, that of the first row whose condition is met. The first listing on a new day
/// clears the purchases of the goods that it shows.
ShopListing listGoods(std::string_view tableName, const std::string& type, const std::string& smallType);

enum class Purchase {
    Made,
    TooDear,
    /// More of an item than can be counted.
    TooLarge,
};

/// Charges, grants and counts, all or nothing. It is for the caller to keep within `unitsLeft`.
Purchase buyGoods(const ShopGood& good, int units);
