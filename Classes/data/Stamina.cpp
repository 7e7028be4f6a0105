/*
 * Pays out the stamina that has come due: staminaAt works out the new state without touching the
 * store, and regenerateStamina feeds it the player's values and saves the result.
 */
#include "data/Stamina.h"

#include <algorithm>
#include <cstdint>

#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "items/Inventory.h"

Stamina staminaAt(int now, Stamina before, const StaminaRule& rule) {
    const int step = std::max(rule.secondsPerStep, 1);
    if (before.points >= rule.maximum) return {before.points, saturatingAdd(now, step)};
    if (before.nextStepAt > now) return before;
    // The step due at nextStepAt itself counts, hence the 1: due at 400, now 1000 and 300 seconds
    // a step make 600 / 300 + 1 = 3 steps.
    const std::int64_t steps = (std::int64_t{now} - before.nextStepAt) / step + 1;
    const std::int64_t points = std::min<std::int64_t>(before.points + steps * rule.pointsPerStep, rule.maximum);
    return {static_cast<int>(points), saturatingAdd(now, step)};
}

void regenerateStamina(int now) {
    const Stamina before{getDaojuCountByNmme(item::Stamina), NextStaminaTime.get()};
    const Stamina after = staminaAt(now, before, {getMaxTili(), getOneAddTili(), getOneAddTiliTime()});
    const SaveBatch together;
    if (after.points != before.points) setDaojuByName(item::Stamina, after.points);
    NextStaminaTime.set(after.nextStepAt);
}
