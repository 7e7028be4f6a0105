/*
 * Draws from one shared Mersenne Twister unless a source has been injected, which then answers
 * both calls for numbers.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937 generator;
std::function<int()> injectedSource;

}  // namespace

void seedRandom(std::uint32_t seed) {
    generator.seed(seed);
}

void setRandomSource(std::function<int()> source) {
    injectedSource = std::move(source);
}

int randomInt() {
    // The shift drops one of 32 bits, so the number fits a non-negative int.
    return injectedSource ? injectedSource() : static_cast<int>(generator() >> 1);
}

int randomBelow(int range) {
    return range < 1 ? 0 : randomInt() % range;
}

}  // namespace engine
