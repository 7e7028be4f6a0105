/*
 * Turns table rows into goods, decides which of them a player sees and carries out a purchase.
 * ShopGood::read fills empty columns from the item, so later code finds a picture, a text and
 * contents there. listGoods returns pointers to the table's rows and clears the day's purchases as
 * a side effect, so on a new day it has to run before unitsLeft is right. buyGoods makes its
 * checks before it changes anything.
 */
#include "town/ShopGood.h"

#include <algorithm>
#include <limits>

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "engine/base/Format.h"
#include "framework/Counters.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/Inventory.h"

namespace {

constexpr int LargestCount = std::numeric_limits<int>::max();

void readCondition(TableRow& row, ShopGood& good) {
    const std::vector<std::string> pieces = splitByString(row.text("_TiaoJian"), ":");
    if (pieces.empty()) return;
    // A value such as wins:5 asks for a counter wins of at least 5.
    if (pieces.size() != 2) return row.reject("_TiaoJian", "it is not counter:minimum");
    good.conditionCounter = pieces[0];
    good.conditionMinimum = getInt(pieces[1]);
}

/// Empty columns stand for those of the item that the goods are named after.
void fillDefaults(ShopGood& good) {
    const Daoju* item = getDaojuByName(good.name);
    if (good.gets.empty()) good.gets = good.name;
    if (good.iconPath.empty()) good.iconPath = item->getFile();
    if (good.desc.empty()) good.desc = item->getDesc();
}

bool meetsCondition(const ShopGood& good) {
    return good.conditionCounter.empty() || getCountByKey(good.conditionCounter) >= good.conditionMinimum;
}

bool suitsLevel(const ShopGood& good, int level) {
    return good.minLevel <= level && (good.maxLevel == 0 || level <= good.maxLevel);
}

void clearPurchasesOnANewDay(const std::string& type, const ShopListing& listing) {
    const StoredKey<int> clearedOn{engine::format("Shop_Resh_%s_%s", type.c_str(), listing.smallType.c_str())};
    // An empty listing leaves the date unset, so goods that turn up later that day are still
    // cleared.
    if (listing.goods.empty() || clearedOn.get() == CurrentDate.get()) return;
    const SaveBatch together;
    clearedOn.set(CurrentDate.get());
    for (const ShopGood* good : listing.goods) good->boughtTodayKey().set(0);
}

}  // namespace

ShopGood ShopGood::read(TableRow& row) {
    ShopGood good;
    good.id = row.integer("_ID");
    good.type = row.text("_Type");
    good.smallType = row.text("_SmallType");
    good.typeDesc = row.text("_TypeDesc");
    good.name = row.text("_Name");
    good.costName = row.text("_CostName");
    good.costOne = row.integer("_CostOne");
    good.zhe = row.integer("_Zhe");
    good.maxCount = row.integer("_MaxCount");
    good.minLevel = row.integer("_MinLevel");
    good.maxLevel = row.integer("_MaxLevel");
    good.gets = row.text("_Gets");
    good.iconPath = row.text("_IconPath");
    good.desc = row.text("_Desc");
    readCondition(row, good);
    fillDefaults(good);
    if (good.unitPrice() < 0) row.reject("_CostOne", "the price is negative");
    return good;
}

int ShopGood::unitPrice() const {
    // Multiplied in 64 bits and cut per unit: 15 at 7 tenths is 105 / 10 = 10, so three units cost
    // 30 and not 31.
    return saturate(std::int64_t{costOne} * zhe / FullPrice);
}

std::vector<GiveInfo> ShopGood::contents() const {
    std::vector<GiveInfo> lines;
    for (const std::string& entry : splitByString(gets, ",")) {
        const std::vector<std::string> pieces = splitByString(entry, "x");
        // An entry without a number counts as one: "饭团x3,烤肉" gives 3 and 1. An item name here must
        // not contain an x or a comma.
        if (!pieces.empty()) lines.emplace_back(pieces[0], pieces.size() > 1 ? getInt(pieces[1]) : 1);
    }
    return lines;
}

StoredKey<int> ShopGood::boughtTodayKey() const {
    return {engine::format("Buy_%d", id)};
}

int ShopGood::unitsLeft() const {
    // A limit of 5 with 7 already bought gives 0, not -2.
    return maxCount > 0 ? std::max(saturatingSubtract(maxCount, boughtTodayKey().get()), 0) : LargestCount;
}

ShopListing listGoods(std::string_view tableName, const std::string& type, const std::string& smallType) {
    ShopListing listing;
    listing.smallType = smallType;
    const int level = getUserLevel();
    for (const ShopGood& good : table<ShopGood>(tableName)) {
        if (good.type != type) continue;
        // Noted before the filters, so that sub-tabs with nothing on offer are named too.
        listing.smallTypes.insert(good.smallType);
        if (!listing.smallType.empty() && listing.smallType != good.smallType) continue;
        if (!meetsCondition(good)) continue;
        // Fixed by the first row that passes its condition, before the level is looked at: if its
        // level does not suit, the listing stays on that sub-tab and can be empty.
        listing.smallType = good.smallType;
        if (suitsLevel(good, level)) listing.goods.push_back(&good);
    }
    clearPurchasesOnANewDay(type, listing);
    return listing;
}

Purchase buyGoods(const ShopGood& good, int units) {
    // This also makes the cast of totalCost below fit.
    if (good.priceOf(units) > LargestCount) return Purchase::TooDear;
    const std::vector<GiveInfo> contents = good.contents();
    for (const GiveInfo& line : contents) {
        if (std::int64_t{line.count} * units + getDaojuCountByNmme(line.name) > LargestCount) return Purchase::TooLarge;
    }

    const SaveBatch together;
    const int totalCost = static_cast<int>(good.priceOf(units));
    // The last step that can refuse, so it comes before anything is granted or counted and nothing
    // has to be undone.
    if (!deleteDaojuByName(good.costName, totalCost)) return Purchase::TooDear;
    for (const GiveInfo& line : contents) addDaojuByName(line.name, line.count * units);
    good.boughtTodayKey().add(units);
    addCountByKey(engine::format("消费%s", good.costName.c_str()), totalCost);
    return Purchase::Made;
}
