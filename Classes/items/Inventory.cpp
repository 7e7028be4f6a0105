/*
 * Keeps each item's count in the stored key that the item supplies, and turns grants of heroes and
 * equipment into new instances instead. Grants go through `addDaoju`, which picks a branch by the
 * kind of item, then writes the change to a running total and the log. Spending is a checked grant
 * of a negative count, so it leaves the same records. Costs of several lines are checked as a
 * whole by `findShortage` before the first line is taken.
 */
#include "items/Inventory.h"

#include <algorithm>
#include <optional>

#include "data/Equip2.h"
#include "data/Role2.h"
#include "data/SaveSlots.h"
#include "engine/base/Format.h"
#include "framework/LocalLog.h"
#include "framework/Navigation.h"
#include "framework/Popup.h"
#include "framework/SaveBatch.h"
#include "framework/Text.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"

namespace {

bool isHero(const Daoju& item) {
    return item.getType() == itemtype::Hero || item.getType() == itemtype::HeroGrant;
}

bool isEquipment(const Daoju& item) {
    return item.as<Daoju_Equip>() != nullptr;
}

/// What a random-draw item such as "5级宝石" can turn into.
std::vector<const Daoju*> candidatesOfDraw(const Daoju& draw) {
    // Both ways of writing a level are brought to one: "5级宝石" becomes "5J宝石" and splits into "5"
    // and "宝石", while "10J装备" passes as it is. A name without the mark has no second piece and
    // yields no candidates.
    const std::vector<std::string> pieces = splitByString(replaced(draw.getName(), "级", "J"), "J");
    if (pieces.size() < 2) return {};
    const int level = getInt(pieces[0]);
    const std::string& kind = pieces[1];
    if (kind == itemtype::AnyEquipment) return equipmentOfLevel(level, true);
    if (kind == itemtype::Gem) return gemsOfLevel(level);
    // A draw among draws might never end.
    if (kind == itemtype::RandomDraw) return {};

    std::vector<const Daoju*> candidates = getDaojusByType(kind);
    // Blueprints are matched by finding the level's digits in their name, other kinds by comparing
    // their label with the level.
    std::erase_if(candidates, [&](const Daoju* item) {
        return kind == itemtype::Blueprint ? !contains(item->getName(), pieces[0]) : item->getLabel() != level;
    });
    return candidates;
}

void recordChange(const Daoju& item, int change, int newCount) {
    // Gains and losses go to separate totals, and a loss is added as a positive amount: a change
    // of -5 adds 5 to the spent total. Subtracting with saturation avoids the overflow that plain
    // negation has at the lowest int.
    const StoredKey<int> total = change > 0 ? totalGainedKey(item.getName()) : totalSpentKey(item.getName());
    total.add(change > 0 ? change : saturatingSubtract(0, change));
    writeLog(engine::format("【 %sx%d,剩 %d】", total.name().c_str(), change, newCount));
}

/// The first item of a cost that cannot be spent, with the sum that is asked of it.
std::optional<GiveInfo> findShortage(const std::vector<GiveInfo>& cost) {
    // Lines are summed per item first. With 50 owned, two lines of 30 would each pass alone, but
    // together they ask for 60. Heroes and equipment count as short whatever is owned, because
    // `deleteDaoju` refuses them.
    for (const GiveInfo& line : GiveTool::merged(cost)) {
        const Daoju* item = getDaojuByName(line.name);
        if (isHero(*item) || isEquipment(*item) || getDaojuCount(item) < line.count) return line;
    }
    return std::nullopt;
}

}  // namespace

int getDaojuCount(const Daoju* item) {
    return item ? item->countKey().get() : 0;
}

int getDaojuCountByNmme(std::string_view name) {
    return getDaojuCount(getDaojuByName(name));
}

void setDaojuCount(const Daoju* item, int count) {
    item->countKey().set(count);
}

void setDaojuByName(std::string_view name, int count) {
    setDaojuCount(getDaojuByName(name), count);
}

const Daoju* addDaoju(const Daoju* item, int count) {
    const SaveBatch together;
    // The count is cut to the free save slots before anything is made, so the loops, the new count
    // and the log all use the reduced number.
    count = copiesToGrant(*item, count);
    const int newCount = saturatingAdd(getDaojuCount(item), count);
    if (isHero(*item)) {
        for (int i = 0; i < count; ++i) doGetRole(item->getName(), item->getLabel());
        // A hero grant is not recorded under its own name, and neither is a hero for whom there
        // was no room.
        if (item->getType() == itemtype::HeroGrant || count < 1) return item;
    } else if (isEquipment(*item)) {
        for (int i = 0; i < count; ++i) Equip2::createNew(item)->doGet();
    } else if (item->getType() == itemtype::RandomDraw) {
        // One pick serves the whole count: granting 3 of a draw gives 3 of the same item. The
        // inner call does the recording under the drawn item's name, and its result tells the
        // caller what to show.
        if (const Daoju* drawn = drawOneOf(candidatesOfDraw(*item))) return addDaoju(drawn, count);
    } else {
        setDaojuCount(item, newCount);
    }
    recordChange(*item, count, newCount);
    return item;
}

const Daoju* addDaojuByName(std::string_view name, int count) {
    return addDaoju(getDaojuByName(name), count);
}

int copiesToGrant(const Daoju& item, int count) {
    if (isEquipment(item)) return std::min(count, EquipmentSlots.freeSlots(item, count));
    if (!isHero(item)) return count;
    // A hero grant's heroes take the slots of the hero it names.
    const Daoju* hero = findPlayableHero(item.getName());
    // A name that matches no playable hero gives 0, so nothing is created for it.
    return hero ? std::min(count, HeroSlots.freeSlots(*hero, count)) : 0;
}

bool deleteDaoju(const Daoju* item, int count) {
    if (!item || isHero(*item) || isEquipment(*item)) return false;
    if (getDaojuCount(item) < count) {
        showMessage(engine::format("%s不足", item->getName().c_str()), 1);
        if (item->getName() == item::Stamina) GoToScene(scene::SupplyStamina);
        return false;
    }
    // Taking an ordinary item through `addDaoju` updates the spent total and the log along with
    // the count. Calling `setDaojuCount` here would skip both.
    addDaoju(item, saturatingSubtract(0, count));
    return true;
}

bool deleteDaojuByName(std::string_view name, int count) {
    return deleteDaoju(getDaojuByName(name), count);
}

bool canPay(const std::vector<GiveInfo>& cost) {
    return !findShortage(cost);
}

bool isShortOf(const std::vector<GiveInfo>& cost, std::string_view itemName) {
    // Works on a copy reduced to the lines for this item. If the cost doesn't name it, the list is
    // empty and the answer is false.
    std::vector<GiveInfo> lines = cost;
    std::erase_if(lines, [&](const GiveInfo& line) { return line.name != itemName; });
    return !canPay(lines);
}

bool payCost(const std::vector<GiveInfo>& cost) {
    // Asking for what is short fails, and tells the player.
    if (const std::optional<GiveInfo> shortage = findShortage(cost)) {
        // The shortage carries the summed count, so `deleteDaoju` sees the full demand and fails
        // even where each single line could have been paid.
        return deleteDaojuByName(shortage->name, shortage->count);
    }
    const SaveBatch together;
    // The lines are spent one by one as given. Since their sums were checked above, an earlier
    // line cannot leave too little for a later one.
    for (const GiveInfo& line : cost) deleteDaojuByName(line.name, line.count);
    return true;
}

StoredKey<int> totalGainedKey(const std::string& itemName) {
    // The key is the prefix joined to the item's name, so 银币 is counted under "获得银币" here and
    // under "消耗银币" when spent. Changing a prefix would leave the stored totals behind.
    return {engine::format("获得%s", itemName.c_str())};
}

StoredKey<int> totalSpentKey(const std::string& itemName) {
    return {engine::format("消耗%s", itemName.c_str())};
}

int getGameCount(const std::string& key) {
    return StoredKey<int>(key).get();
}

void setGameCount(const std::string& key, int value) {
    StoredKey<int>(key).set(value);
}

int addGameCount(const std::string& key, int amount) {
    return StoredKey<int>(key).add(amount);
}
