// The registry of the player's equipment.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/Equip2.h"
#include "data/Roster.h"

/// Holds every owned piece, loaded from the save at first use. Who wears a piece is known once RoleTool has loaded.
class Equip2Tool {
public:
    static constexpr char AllTypes[] = "全部";

    static Equip2Tool* getInstance();
    /// Retires every piece; the next `getInstance` loads them from the store again.
    static void destroyInstance();

    Equip2Tool();

    /// Null when there is none, and always for 0.
    Equip2* getEquip2ByID(int objectID) const { return pieces_.find(objectID); }

    /// The pieces of one type, or of all for "全部", the strongest first. Gems count.
    std::vector<Equip2*> getEquipByType(std::string_view type) const;

    /// These two are for `Equip2::doGet` and `Equip2::deleteData`.
    void addEquip2(std::shared_ptr<Equip2> piece) { pieces_.add(std::move(piece)); }
    void metEquip2(Equip2* piece) { pieces_.retire(*piece); }

private:
    Roster<Equip2> pieces_;
};
