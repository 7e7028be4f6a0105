// The rules of training a hero: attribute pills, reset cards, and allocating the free attribute points.
#pragma once

#include <array>
#include <string>

#include "data/BattleData.h"
#include "items/ItemNames.h"

class Daoju;
class Role2;

/// The pill, then the reset card of each attribute in the order of AllStats.
inline constexpr std::array TrainingItems{item::AttributePill, "体力洗点卡", "力量洗点卡", "耐力洗点卡", "敏捷洗点卡"};

struct TrainingResult {
    bool used = false;
    /// What to tell the player, either way.
    std::string message;
};

/// Spends one of the TrainingItems on the hero, and saves. One that would have no effect is kept.
TrainingResult useTrainingItem(Role2& hero, const Daoju& trainingItem);

/// The hero's free points that `pending` leaves over.
int freePointsLeft(const Role2& hero, const BattleData& pending);

/// Makes pending points the hero's, and saves.
void allocatePoints(Role2& hero, const BattleData& pending);
