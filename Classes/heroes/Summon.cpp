/*
 * Draws what a tavern token yields. summonPool gathers the candidate heroes from the catalogue,
 * and drawSummon picks one of them, then decides by the token's name between a random number of
 * fragments and a whole hero of random quality. No state is kept between draws.
 */
#include "heroes/Summon.h"

#include <array>
#include <numeric>

#include "data/Quality.h"
#include "engine/base/Random.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"

namespace {

using QualityWeights = std::array<int, HighestLabel + 1>;
// The index is the quality label and the value its share of the total, so with 70 and 35 label 1
// comes up twice as often as label 2.
constexpr QualityWeights MiddleTokenWeights{0, 70, 35, 0, 0};
constexpr QualityWeights HighTokenWeights{0, 0, 60, 10, 0};

constexpr int FewestFragments = 3;
constexpr int MostFragments = 5;

int drawQuality(const QualityWeights& weights) {
    int roll = engine::randomBelow(std::accumulate(weights.begin(), weights.end(), 0));
    // Walks the labels, taking each weight off the roll. With the middle weights a roll of 80
    // passes label 0 (0) and label 1 (70), and the remaining 10 is below 35, so the label is 2.
    // The roll starts below the sum of the weights, which keeps the walk inside the array.
    int label = 0;
    while (roll >= weights[label]) roll -= weights[label++];
    return label;
}

}  // namespace

std::vector<const Daoju*> summonPool() {
    std::vector<const Daoju*> pool;
    for (const Daoju_Role* hero : getDaojusByType<Daoju_Role>(itemtype::Hero)) {
        if (hero->getGetLabel() == 1) pool.push_back(hero);
    }
    return pool;
}

Summon drawSummon(std::string_view token, const std::vector<const Daoju*>& pool) {
    const std::string& hero = drawOneOf(pool)->getName();
    if (token == item::LowSummonToken) {
        // Adding 1 makes the upper bound reachable: 3 plus a roll of 0 to 2 gives 3 to 5
        // fragments.
        return {hero + itemtype::Fragment, FewestFragments + engine::randomBelow(MostFragments - FewestFragments + 1)};
    }
    // Any name other than the low and middle tokens draws with the high weights.
    return {hero, drawQuality(token == item::MiddleSummonToken ? MiddleTokenWeights : HighTokenWeights)};
}
