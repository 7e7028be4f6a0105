/*
 * Reads the meals from their table and works out which one the current hour offers, with a stored
 * mark per meal for what has been eaten.
 */
#include "town/Meals.h"

#include "data/CTimeTool.h"
#include "data/DailyReset.h"
#include "engine/base/Format.h"
#include "framework/GameInfo.h"
#include "framework/Table.h"
#include "items/GiveTool.h"

Meal Meal::read(TableRow& row) {
    Meal meal{row.index(), row.integer("StratTime"), row.integer("EndTime"),
              GiveTool::getGivesByStrAndCount(row.text("_CouldGet"))};
    // The panel shows rewards.front(), which needs at least one.
    if (meal.rewards.empty()) row.reject("_CouldGet", "a meal needs at least one item");
    return meal;
}

StoredKey<bool> Meal::eatenKey() const {
    return {engine::format("Eat_Resh_%d", index)};
}

int Meal::secondsLeft() const {
    constexpr int SecondsPerHour = 3600;
    // With a last hour of 13, at 12:30 this gives 46800 - 45000 = 1800 seconds.
    return lastHour * SecondsPerHour + (CurrentDateStart.get() - getContentTime());
}

const std::vector<Meal>& allMeals() {
    return table<Meal>("TiliCan_Set");
}

MealService serveMeals() {
    if (allMeals().empty()) return {};
    const int hour = getCurrnetHour();
    const bool isNewDay = MealRefreshDue.getOr(true);
    MealService service;
    for (const Meal& meal : allMeals()) {
        // Done before the hour is checked, so that a new day clears the marks of all meals, not
        // just those being served.
        if (isNewDay) meal.eatenKey().set(false);
        if (hour < meal.firstHour || hour > meal.lastHour) continue;
        if (meal.eatenKey().get()) {
            service.hasEaten = true;
        } else {
            service.onOffer = &meal;
        }
    }
    MealRefreshDue.set(false);
    return service;
}
