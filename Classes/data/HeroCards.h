// Pieces that the hero cards share with other screens. The cards themselves are members of Role2.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}
class Daoju;
class Role2;

/// "Body.csb" with the armature of a hero's catalogue item in it, named "body" and standing by. The feet are at the
/// node's origin. The item's body scale is not applied.
std::shared_ptr<engine::Node> createBodyByDaoju(const Daoju* hero);

/// Pops up `hero.getGetShow(onClose)` on the running scene.
void presentNewHero(const Role2& hero, std::function<void()> onClose);

/// Writes the hero's name on the strip at the foot of his small card, which then shows whatever its figure.
void nameSmallCard(engine::Node& card, const Role2& hero);

/// A star level, centred on the node's origin: a row of stars, or when compact one star and "x7".
std::shared_ptr<engine::Node> getHeloLevelSatrString(int stars, bool compact);

/// The picture with the letter of a quality.
std::string qualityBadge(int label);
