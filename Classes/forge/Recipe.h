// What the blacksmith's work costs and makes.
#pragma once

#include <optional>
#include <vector>

#include "data/GiveInfo.h"

class Daoju;
class Daoju_Book;
class Equip2;

/// What one unit of an item is made from.
struct Recipe {
    std::vector<GiveInfo> materials;
    int silver = 0;
    const Daoju* output = nullptr;

    std::vector<GiveInfo> materialsFor(int quantity) const;
    int silverFor(int quantity) const;
    /// Both together, for `payCost`.
    std::vector<GiveInfo> costOf(int quantity) const;
};

/// The book is used up only where its weapon's materials name it.
Recipe forgingRecipe(const Daoju_Book& book);

/// From the table "WJ_HeCheng"; nothing for an item without a row. The output is drawn anew at each call.
std::optional<Recipe> synthesisRecipe(const Daoju& item);

/// The ingots that opening the piece's next socket takes; nothing when all are open.
std::optional<int> drillPrice(const Equip2& piece);
