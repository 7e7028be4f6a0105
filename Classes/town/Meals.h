// The free meals (体力餐) that are served at certain hours of the server's day.
#pragma once

#include <vector>

#include "data/GiveInfo.h"
#include "framework/StoredKey.h"

class TableRow;

/// A row of "TiliCan_Set". It is served from the start of its first hour to the end of its last.
struct Meal {
    int index = 0;
    int firstHour = 0;
    int lastHour = 0;
    std::vector<GiveInfo> rewards;

    static Meal read(TableRow& row);

    StoredKey<bool> eatenKey() const;
    /// Until the last hour begins; not positive within it.
    int secondsLeft() const;
};

const std::vector<Meal>& allMeals();

/// What the kitchen has at this hour.
struct MealService {
    /// The last meal that is being served and has not been eaten, or null.
    const Meal* onOffer = nullptr;
    bool hasEaten = false;
};

/// On a new day it first forgets what was eaten.
MealService serveMeals();
