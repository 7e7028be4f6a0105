/*
 * Turns a list of owned heroes into one combined grant of star-up materials, fragments and soul
 * beads, deleting each hero on the way, all within one save batch.
 */
#include "data/HeroDecomposition.h"

#include "data/Role2.h"
#include "framework/SaveBatch.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"

namespace {

constexpr std::array<int, HighestLabel + 1> FragmentsByLabel{1, 3, 5, 8, 15};

}  // namespace

int HeroDecomposition::beadsFor(const std::vector<Role2*>& heroes) const {
    int beads = 0;
    for (const Role2* hero : heroes) beads += beadsByLabel.at(hero->getLabel());
    return beads;
}

void HeroDecomposition::decompose(const std::vector<Role2*>& heroes) const {
    const SaveBatch together;
    std::vector<GiveInfo> yield;
    for (Role2* hero : heroes) {
        if (refundsStarUps) {
            for (const GiveInfo& material : hero->getGivesByLevel()) yield.push_back(material);
        }
        yield.emplace_back(hero->getDaoju()->getFragmentName(), FragmentsByLabel.at(hero->getLabel()));
        // A deleted hero can still be read, which is why beadsFor may look up its label after the
        // loop.
        hero->deleteData();
    }
    yield.emplace_back(item::SoulBeads, beadsFor(heroes));
    GiveTool::showGive(yield);
}
