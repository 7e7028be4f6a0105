/*
 * Prices and carries out one development step of a hero. `costOfNextStep` finds the table row for
 * the hero's present level and gathers the copies that could be spent, and `takeNextStep` works
 * from that same cost, so what is checked is also what is taken.
 */
#include "heroes/Development.h"

#include <algorithm>

#include "data/Quality.h"
#include "data/RoleTool.h"
#include "framework/SaveBatch.h"
#include "framework/Text.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace {

GiveInfo firstLineOf(const std::string& giveString) {
    const std::vector<GiveInfo> lines = GiveTool::getGivesByStrAndCount(giveString);
    return lines.empty() ? GiveInfo() : lines.front();
}

std::vector<Role2*> expendableCopies(const Daoju& kind, const Role2& developed) {
    std::vector<Role2*> copies = RoleTool::getInstance()->getHeloByType(kind.getName());
    // The hero being developed, locked heroes and those with a lower label than the wanted kind
    // must not be spent.
    std::erase_if(copies, [&](const Role2* copy) {
        return copy == &developed || copy->getIsLock() || copy->getLabel() < kind.getLabel();
    });
    // The sort compares stored scores, so they are refreshed first.
    for (Role2* copy : copies) copy->reshScore();
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Role2* a, const Role2* b) { return a->getScore() < b->getScore(); });
    return copies;
}

}  // namespace

std::vector<GiveInfo> DevelopmentCost::items() const {
    std::vector<GiveInfo> lines = materials;
    lines.push_back(currency);
    return lines;
}

bool DevelopmentCost::isShortOf(const std::string& itemName) const {
    // Without `::` the name would find this member and not the function for lists.
    return ::isShortOf(items(), itemName);
}

std::optional<DevelopmentCost> costOfNextStep(const Role2& hero, std::string_view step) {
    const bool isStarUp = step == StarUpStep;
    const int level = isStarUp ? hero.getStar() : hero.getLabel();
    if (level >= (isStarUp ? hero.getMaxStar() : HighestLabel)) return std::nullopt;

    for (const DevelopmentRow& row : developmentTable()) {
        // A row's level is where the hero stands now: star 3 uses the star-up row of level 3 and
        // leads to 4.
        if (row.type != step || row.level != level) continue;
        // The cost of copies may hold a placeholder for the hero, which has to become a real name
        // before the line is parsed.
        DevelopmentCost cost{.materials = row.materialsFor(hero.getName()),
                             .currency = firstLineOf(row.cost),
                             .copies = firstLineOf(replaced(row.costWJ, item::ThisHero, hero.getName()))};
        if (cost.copies.count > 0) cost.candidates = expendableCopies(*getDaojuByName(cost.copies.name), hero);
        return cost;
    }
    return std::nullopt;
}

bool takeNextStep(Role2& hero, std::string_view step) {
    const std::optional<DevelopmentCost> cost = costOfNextStep(hero, step);
    // Everything is checked before anything is taken, so a refusal leaves the hero and the items
    // untouched.
    if (!cost || cost->isShortOfCopies() || !canPay(cost->items())) return false;

    // Lives until the function returns, so the payment, the deleted copies and the raised hero
    // fall into one batch.
    const SaveBatch together;
    payCost(cost->items());
    // Candidates are sorted by score, so the weakest go first. The check for copies above keeps
    // the index within the list.
    for (int copy = 0; copy < cost->copies.count; ++copy) cost->candidates[copy]->deleteData();
    RoleData& record = *hero.getRoleData();
    ++(step == StarUpStep ? record.star : record.label);
    hero.setRoleData(&record);
    hero.saveData();
    return true;
}
