/*
 * Turns the stored step into a time scale: step 1 gives 1, step 2 gives 1.5, step 3 gives 2.
 */
#include "battle/BattleSpeed.h"

#include "engine/scene/Director.h"

void applyBattleSpeed() {
    engine::Director::get().setTimeScale(static_cast<float>(1 + (AddSpeed.get() - 1.0) * 0.5));
}
