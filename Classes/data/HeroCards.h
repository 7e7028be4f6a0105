// Pieces that the hero cards and other screens share. The cards themselves are members of Role2.
#pragma once

#include <functional>
#include <memory>

namespace engine {
class Node;
}
class Role2;

/// Pops up `hero.getGetShow(onClose)` on the running scene.
void presentNewHero(const Role2& hero, std::function<void()> onClose);

/// A star level, centred on the node's origin: a row of stars, or when compact one star and "x7".
std::shared_ptr<engine::Node> getHeloLevelSatrString(int stars, bool compact);
