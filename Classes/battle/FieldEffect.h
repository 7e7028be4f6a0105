// The effects that a skill lays over or under the whole field.
#pragma once

#include <string>

#include "battle/Side.h"

namespace engine {
class Node;
}
class HeloSkill;

/// The tag that a skill's field effects and its team buff share.
int fieldEffectTag(const HeloSkill& skill, Side side);

/// Adds the layout, which is drawn for the player's side, to the panel and plays its clip "chuxian" (appear). Then the
/// skill's DHType decides: with 1 it is removed, with 2 it loops "chixu" (last) until it is dismissed. An empty name
/// shows nothing.
void showFieldEffect(engine::Node& panel, const std::string& layout, const HeloSkill& skill, Side side);

/// Has a lasting effect finish its loop, play "xiaoshi" (vanish) and go.
void dismissFieldEffect(engine::Node& panel, int tag);
