// The pieces of the screen that ends a battle.
#pragma once

#include <vector>

#include "data/GiveInfo.h"

namespace engine {
class Node;
}

/// Adds the result panel of a campaign stage to the battle's banner, and returns it for its buttons to be wired:
/// "Button_13" (go on) lies outside both its parts, and after a victory "Button_3" (again) is beside it and
/// "Button_3_0" (back) exactly over it.
engine::Node* addStageResult(engine::Node& banner, bool win, int experience = 0);

/// Has that many of the panel's three stars fall into place. Without this, all three are lit.
void playStageStars(engine::Node& panel, int stars);

/// Grants the rewards and shows them over the result panel, in a popup without a button, which it returns.
engine::Node* showSpoils(const std::vector<GiveInfo>& rewards, bool merge);
