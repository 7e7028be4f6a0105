/*
 * Works out what forging, synthesis and drilling cost. Forging takes its terms from the weapon
 * that the book leads to, synthesis from a table row, and drilling from a fixed price list. A
 * Recipe holds amounts for one unit, which its methods multiply by the wanted quantity.
 */
#include "forge/Recipe.h"

#include <array>
#include <cstdint>
#include <string>

#include "data/Equip2.h"
#include "framework/Numbers.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Equip.h"
#include "items/GiveTool.h"

namespace {

// Indexed by the number of sockets already open: with 2 open, the third costs 50.
constexpr std::array<int, MaxSockets> DrillPrices{10, 30, 50, 90, 150};

struct SynthesisRow {
    std::string item;
    std::vector<GiveInfo> materials;
    int silver = 0;
    /// A give string with weights.
    std::string outputs;

    static SynthesisRow read(TableRow& row) {
        const std::vector<std::string> price = splitByString(row.text("_CostMoney"), "*");
        // The silver is the number after the "*"; without one it is 0 and the row is rejected
        // below.
        SynthesisRow parsed{row.text("TypeLevel"), GiveTool::getGivesByStrAndCount(row.text("GeneralMate")),
                            price.size() > 1 ? getInt(price[1]) : 0, row.text("_CouldGet")};
        if (price.size() < 2) row.reject("_CostMoney", "has no count");
        if (parsed.materials.empty() || parsed.materials.size() > 2)
            row.reject("GeneralMate", "needs one or two lines");
        return parsed;
    }
};

int times(int count, int quantity) {
    // Multiplied in 64 bits: 50000 * 50000 is 2500000000, more than a 32-bit int holds, and
    // saturate brings it back into range.
    return saturate(std::int64_t{count} * quantity);
}

}  // namespace

std::vector<GiveInfo> Recipe::materialsFor(int quantity) const {
    std::vector<GiveInfo> lines = materials;
    for (GiveInfo& line : lines) line.count = times(line.count, quantity);
    return lines;
}

int Recipe::silverFor(int quantity) const {
    return times(silver, quantity);
}

std::vector<GiveInfo> Recipe::costOf(int quantity) const {
    std::vector<GiveInfo> lines = materialsFor(quantity);
    lines.emplace_back(item::Silver, silverFor(quantity));
    return lines;
}

Recipe forgingRecipe(const Daoju_Book& book) {
    const Daoju_ShenBing* weapon = book.getDaoju();
    return {GiveTool::getGivesByStrAndCount(weapon->getGeneralMate()), weapon->getPrice() / 2, weapon};
}

std::optional<Recipe> synthesisRecipe(const Daoju& item) {
    // Of several rows for one item, the last holds.
    const std::vector<SynthesisRow>& rows = table<SynthesisRow>("WJ_HeCheng");
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->item != item.getName()) continue;
        const std::vector<GiveInfo> drawn = GiveTool::getGivesByStrAndCount(row->outputs, 1);
        // A row whose draw gives nothing is passed over for an earlier one of the same item.
        if (!drawn.empty()) return Recipe{row->materials, row->silver, getDaojuByName(drawn.front().name)};
    }
    return std::nullopt;
}

std::optional<int> drillPrice(const Equip2& piece) {
    // Must come first: for a piece with five open sockets, DrillPrices.at would throw.
    if (!piece.hasClosedSocket()) return std::nullopt;
    return DrillPrices.at(piece.getEquipData()->openKong);
}
