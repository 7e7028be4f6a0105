// The item catalogue, and the ways to look an item up in it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "items/Daoju.h"

class Daoju_Role;

/// Indexes the five item tables, with a fragment for each hero and a book for each divine weapon. It is built at first
/// use. Where two items share a name or an id, the earlier one is found. Use it through the functions below.
class DaojuTool {
public:
    static DaojuTool* getInstance();
    /// The next `getInstance` builds the catalogue again. The old items stay valid.
    static void destroyInstance();

    DaojuTool();

    /// Every item, in the order of the tables: heroes, gems, equipment, divine weapons, plain items.
    const std::vector<const Daoju*>& getAllDaojus() const { return all_; }
    const Daoju* find(std::string_view name) const;
    const Daoju* find(int id) const;
    const std::vector<const Daoju*>& ofType(std::string_view type) const;

    /// The item for a name that no table has: a hero at a quality, or else a mystery item that counts under that name.
    const Daoju& standIn(std::string_view name);

private:
    void createDaoju(const Daoju& item);
    void createDaoju(std::unique_ptr<const Daoju> derived);

    std::vector<const Daoju*> all_;
    std::unordered_map<std::string_view, const Daoju*> byName_;
    std::unordered_map<int, const Daoju*> byID_;
    std::unordered_map<std::string_view, std::vector<const Daoju*>> byType_;

    /// The items that are no table's rows.
    std::vector<std::unique_ptr<const Daoju>> derived_;
    std::map<std::string, Daoju, std::less<>> standIns_;
};

/// The item that a name in a reward, a price or a counter stands for. Never null:
/// - a catalogue item by its name;
/// - "10J装备" or "2J宝石": one of the ordinary equipment or the gems of that level, drawn anew at each call;
/// - "2J关羽": an item that grants that hero at that quality, 0 to 4;
/// - anything else: a mystery item, whose count is stored under the name itself.
const Daoju* getDaojuByName(std::string_view name);

/// Null when no item has the id, and always for 0.
const Daoju* getDaojuByID(int id);

/// The items of one type, or of several joined by ",": type by type, each in catalogue order.
std::vector<const Daoju*> getDaojusByType(std::string_view types);

/// Those of them that are of one class: `getDaojusByType<Daoju_Role>(itemtype::Hero)`.
template <typename Kind>
std::vector<const Kind*> getDaojusByType(std::string_view types) {
    std::vector<const Kind*> items;
    for (const Daoju* item : getDaojusByType(types)) {
        if (const Kind* match = item->as<Kind>()) items.push_back(match);
    }
    return items;
}

/// The catalogue item with exactly that name or id, if it is of the class; else null: `findDaoju<Daoju_Role>("关羽")`.
template <typename Kind = Daoju, typename NameOrID>
const Kind* findDaoju(const NameOrID& key) {
    return dynamic_cast<const Kind*>(DaojuTool::getInstance()->find(key));
}

/// The hero of that name, if the player can own it; else null.
const Daoju_Role* findPlayableHero(std::string_view name);

/// One of the items, drawn with equal chances; null when there are none.
const Daoju* drawOneOf(const std::vector<const Daoju*>& items);

/// The equipment or the gems of one level.
std::vector<const Daoju*> equipmentOfLevel(int level, bool withDivine);
std::vector<const Daoju*> gemsOfLevel(int level);
