// The numbers and words that rise over a battle unit and remove themselves.
#pragma once

#include <string_view>

#include "battle/Side.h"

namespace engine {
class Node;
}

/// Numbers lie on the unit's scene, over the field. `queueLength` is the number of packets that the unit has yet to
/// show, this one included: it staggers the numbers of one blow in height and in time. A number that would cover
/// another that still shows rises until it covers none.
namespace floating {

void showDamage(const engine::Node& unit, int damage, bool isPlainHit, int queueLength);
/// The number of a plain hit that struck twice or more, with a mark beside it.
void showDoubleHit(const engine::Node& unit, Side side, int damage, int queueLength);
void showMiss(const engine::Node& unit, int queueLength);
void showHeal(const engine::Node& unit, int amount);

/// A state's name, on the unit itself, starting at that share of its height.
void showWord(engine::Node& unit, std::string_view word, float height);
/// The name of an action that is no plain attack.
void showActionName(engine::Node& unit, Side side, std::string_view name);

}  // namespace floating
