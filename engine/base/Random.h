// The one random source of the game's rules. Seeding it makes a whole play repeatable.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

void seedRandom(std::uint32_t seed);

/// Puts a source of a test's own in the generator's place; an empty one restores the generator.
void setRandomSource(std::function<int()> source);

/// A number from 0 to 2^31 - 1.
int randomInt();

/// `randomInt()` reduced modulo the range: 0 to range - 1. It is 0 for a range below 1.
int randomBelow(int range);

}  // namespace engine
