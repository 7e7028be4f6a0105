// The player picks, equips and develops his team.
#include <algorithm>
#include <set>

#include "data/DevelopmentTable.h"
#include "data/Equip2Tool.h"
#include "data/RoleTool.h"
#include "data/UserData.h"
#include "heroes/Development.h"
#include "heroes/Outfit.h"
#include "heroes/Team.h"
#include "items/Daoju_Role.h"
#include "items/Inventory.h"
#include "tests/game/player/Player.h"

namespace {

/// A step of quality is worth five stars to him, so that a better recruit displaces a veteran only early on.
int promiseOf(const Role2* hero) {
    // For example, label 3 with 2 stars gives 17 and loses to a recruit of label 4 without stars,
    // at 20; with 6 stars the veteran has 21 and keeps his place.
    return hero->getLabel() * 5 + hero->getStar();
}

bool canTake(const Role2& hero, const char* step) {
    // Copies of the hero are tested apart from the items, as canPay is given the items alone. No
    // cost at all means that the step cannot be taken.
    const std::optional<DevelopmentCost> cost = costOfNextStep(hero, step);
    return cost && !cost->isShortOfCopies() && canPay(cost->items());
}

bool canEatPill(const Role2& hero) {
    return getDaojuCountByNmme(item::AttributePill) > 0 && hero.getRoleData()->getEWAttr() < hero.getMaxEatSXD();
}

bool couldWearBetter(const Role2& hero) {
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
        const Equip2* worn = hero.getEquip2(slot);
        for (const Equip2* piece : Equip2Tool::getInstance()->getEquipByType(SlotTypes.at(slot))) {
            // Pieces worn by a comrade or above the player's level do not count. A hero who could
            // improve only through them is passed over by equip.
            if (piece->getPutRole() || piece->getPutLevel() > getUserLevel()) continue;
            // Strictly better, with gems included on both sides; an equal piece would otherwise
            // send equip through its taps at every visit.
            if (!worn || piece->getDataWithBaoshi().getSorce() > worn->getDataWithBaoshi().getSorce()) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Role2*> Player::favourites() {
    std::vector<Role2*> heroes = RoleTool::getInstance()->getHeloByType(herofilter::All);
    std::sort(heroes.begin(), heroes.end(), [](const Role2* a, const Role2* b) {
        // The minus sign puts the highest promise first, and the object ID settles ties, so that
        // repeated calls agree on the same team although std::sort does not keep the order of
        // equals.
        return std::pair(-promiseOf(a), a->getObjectID()) < std::pair(-promiseOf(b), b->getObjectID());
    });
    std::vector<Role2*> chosen;
    std::set<std::string> names;
    for (Role2* hero : heroes) {
        // The list is sorted already, so the first hero of a name is the best one, and the set
        // turns away his weaker namesakes. The result is shorter than LineUpSize if there are too
        // few names.
        if (chosen.size() < LineUpSize && names.insert(hero->getName()).second) chosen.push_back(hero);
    }
    return chosen;
}

int Player::teamPower() {
    int power = 0;
    for (const Role2* hero : favourites()) power += hero->getDataWithEquip().getSorce();
    return power;
}

std::vector<GiveInfo> Player::missingFragments() {
    std::vector<GiveInfo> missing;
    for (const Role2* hero : favourites()) {
        const std::string fragment = hero->getDaoju()->getFragmentName();
        for (const char* step : {StarUpStep, AdvancementStep}) {
            // A hero without a next step yields an empty cost, and the loop has nothing to do.
            for (const GiveInfo& line : costOfNextStep(*hero, step).value_or(DevelopmentCost{}).materials) {
                // Each step is set against the whole stock, so a hero can appear twice: with 10
                // fragments owned and steps that cost 20 and 30, the entries are 10 and 20.
                const int lack = line.count - getDaojuCountByNmme(fragment);
                if (line.name == fragment && lack > 0) missing.emplace_back(fragment, lack);
            }
        }
    }
    std::stable_sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) { return a.count < b.count; });
    return missing;
}

/// The toughest stand in front, and the hardest hitter is the strategist. The mode's screen is open.
void Player::formTeam(const std::string& mode) {
    std::vector<Role2*> team = favourites();
    const Team present = Team::ofMode(mode);
    const auto isFielded = [&present](const Role2* hero) { return present.slotOf(hero->getObjectID()) >= 0; };
    // Only membership is compared. A team that is complete but stands in another order is left as
    // it is.
    if (std::all_of(team.begin(), team.end(), isFielded)) return;

    std::stable_sort(team.begin(), team.end(),
                     [](const Role2* a, const Role2* b) { return a->getGrowData().hp > b->getGrowData().hp; });
    press("Button_peizhiDuiwu");
    // The slots are tapped before the new heroes, who then follow in order of falling hp.
    for (int slot = LineUpSize - 1; slot >= 0; --slot) press(format("Button_44_now_0_%d", slot));
    for (const Role2* hero : team) {
        press(widget(game_.find("ScrollView_35")->getChildByTag(hero->getObjectID()), "Button_1"));
    }
    const auto strategist = std::max_element(team.begin(), team.end(), [](const Role2* a, const Role2* b) {
        return a->getGrowData().ad < b->getGrowData().ad;
    });
    pressText("军师");
    // The hero's index in the sorted team selects the button, so the strategist list must show the
    // heroes in the order in which they were tapped above: if the third has the highest ad, the
    // index is 2. Sorting the team again in between would pick the wrong one.
    press(screen::findAll("ScrollView_2/Button_1").at(strategist - team.begin()));
    press("Button_2_0");
}

void Player::chooseHero(const Role2& hero) {
    // Outside the city the hero list is taken to be open, so that callers can go from one hero to
    // the next without returning to the city.
    if (isInCity()) pressText("武将");
    press(widget(game_.find("ScrollView_1")->getChildByTag(hero.getObjectID()), "Button_1"));
}

void Player::equip() {
    for (const Role2* hero : favourites()) {
        if (!couldWearBetter(*hero)) continue;
        chooseHero(*hero);
        press("Button_81");
        press("Button_390");
        press("Button_100");
    }
    goBackToCity();
}

/// Advancement comes first. Stars go to whoever has the fewest, where they are cheapest.
void Player::develop() {
    std::vector<Role2*> team = favourites();
    const auto takeStep = [this](const Role2& hero, const char* step) {
        chooseHero(hero);
        press("Button_303");
        chooseTab(step);
        press("Button_3_231");
        press("Button_139");
    };
    for (const Role2* hero : team) {
        while (canTake(*hero, AdvancementStep)) takeStep(*hero, AdvancementStep);
    }
    for (;;) {
        // Sorted again after every step, since the star just gained may change who has the fewest:
        // 1, 1 and 3 stars become 2, 2 and 3 before anyone else gets one, if the first two can
        // pay.
        std::stable_sort(team.begin(), team.end(), [](Role2* a, Role2* b) { return a->getStar() < b->getStar(); });
        const auto next =
            std::find_if(team.begin(), team.end(), [](Role2* hero) { return canTake(*hero, StarUpStep); });
        if (next == team.end()) break;
        takeStep(**next, StarUpStep);
    }
    for (const Role2* hero : team) train(*hero);
    goBackToCity();
}

void Player::train(const Role2& hero) {
    // Spares the taps for a hero with no pill to take and no points to spend.
    if (!canEatPill(hero) && hero.getRoleData()->getHaveAttr() == 0) return;
    chooseHero(hero);
    press("Button_303");
    chooseTab("养成");
    if (canEatPill(hero)) press("ItemCell_0/Button_2");
    while (canEatPill(hero)) {
        press("Button_useSxd");
        dismissPopups();
    }

    // A copy to keep count in while tapping; when to stop is read from the screen instead.
    BattleData points = hero.getRoleData()->attrPoints;
    while (game_.textOf("Text_2_haveAttr") != "0") {
        // Ties go to the first stat: from 20, 10 and 10 the second is raised, then the third. The
        // position in AllStats is also the number of the button, so the two orders must match.
        const auto* least = std::min_element(AllStats.begin(), AllStats.end(), [&](const Stat& a, const Stat& b) {
            return points.*a.value < points.*b.value;
        });
        press(format("Button_add_%td", least - AllStats.begin()));
        points.*least->value += 10;
    }
    pressEach("Button_baocunshux");
    press("Button_139");
}
