// Kinds of equipment as catalogue items, and the books from which divine weapons are forged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/BattleData.h"
#include "items/Daoju.h"

/// The hero's slot, 0 to 3, for an item type; nothing for a type that is no equipment.
std::optional<int> equipSlotOfType(std::string_view type);

/// A row of "WJ_Equip". Owned pieces are Equip2.
class Daoju_Equip : public Daoju {
public:
    static Daoju_Equip read(TableRow& row);

    /// The player level needed to wear it.
    int getEquipLevel() const { return level_; }
    const std::string& getEquipSex() const { return sex_; }
    /// The stats, and the text that they were read from, such as "攻击:30,防御:10".
    const BattleData& getGrow() const { return grow_; }
    const std::string& getEquipGrowDesc() const { return growDesc_; }
    /// How many gem sockets (宝石孔) can be opened.
    int getBaoshiKong() const;

    virtual bool isDivine() const { return false; }
    std::string getEquipType() const { return isDivine() ? "神兵" : "装备"; }

private:
    using Daoju::Daoju;

    int level_ = 0;
    std::string sex_;
    BattleData grow_;
    std::string growDesc_;
};

/// A divine weapon (神兵): a row of "ShenBing_Equip". It may be for any of the four slots.
class Daoju_ShenBing : public Daoju_Equip {
public:
    static Daoju_ShenBing read(TableRow& row);

    bool isDivine() const override { return true; }
    /// The materials that forging it takes, as a give string.
    const std::string& getGeneralMate() const { return generalMate_; }

private:
    Daoju_ShenBing(Daoju_Equip equipment, std::string generalMate);

    std::string generalMate_;
};

/// The forging book (制造书) of a divine weapon. The catalogue makes one for each.
class Daoju_Book : public Daoju {
public:
    explicit Daoju_Book(const Daoju_ShenBing& weapon);
    /// The book that "火凤扇制造书" names; for "神兵制造书", that of any item of the type "神兵". Nothing when there is
    /// no such weapon.
    static std::optional<Daoju_Book> named(std::string_view name);

    /// What it forges.
    const Daoju_ShenBing* getDaoju() const { return weapon_; }

private:
    const Daoju_ShenBing* weapon_;
};
