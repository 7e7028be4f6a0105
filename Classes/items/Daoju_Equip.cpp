/*
 * Reads equipment and divine weapons, and makes the forging books that belong to the latter. A
 * divine weapon is read as ordinary equipment first and then gets its materials from the same row.
 * One table of kinds ties an item type to a hero's slot and to a book's picture, so its order
 * decides the slot numbers.
 */
#include "items/Daoju_Equip.h"

#include <array>
#include <vector>

#include "data/EquipData.h"
#include "engine/base/Format.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"

namespace {

struct EquipmentKind {
    const char* type;
    const char* bookPicture;
};

/// In the order of a hero's slots.
constexpr std::array<EquipmentKind, 4> EquipmentKinds{{
    {itemtype::Weapon, "icon/icon7029.png"},
    {itemtype::Clothes, "icon/icon7023.png"},
    {itemtype::Headwear, "icon/icon7034.png"},
    {itemtype::Shoes, "icon/icon7028.png"},
}};

// Reads "攻击:30,防御:10" into two stats. Entries without a value or with an unknown name are skipped,
// and a stat named twice keeps the last value.
BattleData parseNamedStats(std::string_view text) {
    BattleData stats;
    for (const std::string& entry : splitByString(text, ",")) {
        const std::vector<std::string> pieces = splitByString(entry, ":");
        for (const Stat& stat : AllStats) {
            if (pieces.size() > 1 && pieces[0] == stat.name) stats.*stat.value = getInt(pieces[1]);
        }
    }
    return stats;
}

std::string bookPictureOf(const Daoju& weapon) {
    const std::optional<int> slot = equipSlotOfType(weapon.getType());
    return slot ? EquipmentKinds[*slot].bookPicture : Daoju::Fields().file;
}

}  // namespace

std::optional<int> equipSlotOfType(std::string_view type) {
    for (int slot = 0; slot < std::ssize(EquipmentKinds); ++slot) {
        if (type == EquipmentKinds[slot].type) return slot;
    }
    return std::nullopt;
}

Daoju_Equip Daoju_Equip::read(TableRow& row) {
    Fields fields = readCommonColumns(row);
    fields.type = row.text("Type");
    fields.couldSup = false;

    Daoju_Equip equipment(std::move(fields));
    equipment.level_ = row.integer("Level");
    equipment.sex_ = row.text("Sex");
    equipment.growDesc_ = row.text("Grow");
    equipment.grow_ = parseNamedStats(equipment.growDesc_);
    return equipment;
}

// The bounds belong to the lower step: level 10 has 2 sockets, 11 to 20 have 3, 21 to 30 have 4,
// and 31 has MaxSockets. A divine weapon has MaxSockets at any level.
int Daoju_Equip::getBaoshiKong() const {
    if (isDivine() || level_ > 30) return MaxSockets;
    if (level_ > 20) return 4;
    return level_ > 10 ? 3 : 2;
}

Daoju_ShenBing Daoju_ShenBing::read(TableRow& row) {
    return {Daoju_Equip::read(row), row.text("GeneralMate")};
}

Daoju_ShenBing::Daoju_ShenBing(Daoju_Equip equipment, std::string generalMate)
    : Daoju_Equip(std::move(equipment)), generalMate_(std::move(generalMate)) {}

// For a weapon with id 7001 the book has id 1007001 but the save key "ZZS_7001". It keeps the
// weapon's address, so the weapon must outlive it.
Daoju_Book::Daoju_Book(const Daoju_ShenBing& weapon)
    : Daoju({
          .id = saturatingAdd(weapon.getDaojuID(), DerivedIDOffset),
          .type = itemtype::ForgingBook,
          .name = weapon.getName() + itemtype::ForgingBook,
          .desc = engine::format("装备属性:%s", weapon.getEquipGrowDesc().c_str()),
          .file = bookPictureOf(weapon),
          .saveKey = engine::format("ZZS_%d", weapon.getDaojuID()),
      }),
      weapon_(&weapon) {}

std::optional<Daoju_Book> Daoju_Book::named(std::string_view name) {
    const std::string weaponName = replaced(std::string(name), itemtype::ForgingBook, "");
    const Daoju* item = weaponName == "神兵" ? drawOneOf(getDaojusByType(weaponName)) : findDaoju(weaponName);
    // The cast also covers a null item, so an unknown name and the name of an item that is no
    // divine weapon both end in no book.
    const auto* weapon = dynamic_cast<const Daoju_ShenBing*>(item);
    return weapon ? std::optional<Daoju_Book>(*weapon) : std::nullopt;
}
