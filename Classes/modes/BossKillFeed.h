// The replay of other players' blows over the world boss's figure.
#pragma once

#include "modes/WorldBoss.h"

namespace engine {
class Node;
}

/// Slashes the body, floats the damage and the player's name up from it, and now and then shakes the screen.
void replayKill(const BoosKillInfo& kill, engine::Node& bossBody, engine::Node& screen);
