// The player spends his tokens, ingots, silver and soul beads.
#include <algorithm>

#include "data/Equip2.h"
#include "data/Role2.h"
#include "data/UserData.h"
#include "framework/Table.h"
#include "heroes/Outfit.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Equip.h"
#include "items/Inventory.h"
#include "tests/game/player/Player.h"
#include "town/ShopGood.h"

namespace {

/// Null when it is not for sale at the player's level.
const ShopGood* findGood(std::string_view tableName, const std::string& name) {
    const int level = getUserLevel();
    for (const ShopGood& good : table<ShopGood>(tableName)) {
        // A maxLevel of 0 sets no upper limit. With limits of 10 and 20, the good is found at
        // level 20 but not at 21.
        if (good.name == name && good.minLevel <= level && (good.maxLevel == 0 || level <= good.maxLevel)) return &good;
    }
    return nullptr;
}

const Daoju_Equip* bestForSale(int slot) {
    const Daoju_Equip* best = nullptr;
    for (const Daoju_Equip* piece : getDaojusByType<Daoju_Equip>(SlotTypes.at(slot))) {
        // The last piece for sale wins without any comparison, so the pieces must come in order
        // from the weakest to the strongest.
        if (findGood(ShopTable, piece->getName())) best = piece;
    }
    return best;
}

}  // namespace

void Player::recruit() {
    const std::pair<const char*, const char*> offers[] = {{item::HighSummonToken, "Button_36_1"},
                                                          {item::MiddleSummonToken, "Button_36_0"},
                                                          {item::LowSummonToken, "Button_36"}};
    for (const auto& [token, button] : offers) {
        while (getDaojuCountByNmme(token) > 0) {
            // The tavern is entered only once there is a token to spend, and not again for the
            // next one.
            if (NowScene.get() != scene::Tavern) pressText("酒馆");
            press(button);
            game_.wait(2.5f);
        }
    }
    buyFragments();
    // If buyFragments went on to the mystery shop, it has returned to the city already, and there
    // is nothing to leave here.
    if (NowScene.get() == scene::Tavern) press("Button_240");
}

void Player::buyFragments() {
    constexpr int WorthTheWalk = 50;
    // The list is drawn up once, smallest lack first, so that soul beads go to the steps nearest
    // completion.
    for (const GiveInfo& fragments : missingFragments()) {
        if (getDaojuCountByNmme(item::SoulBeads) < WorthTheWalk) break;
        // The way leads from the city through the tavern to the mystery shop. From the second
        // purchase on, neither condition holds and he stays there.
        if (isInCity()) pressText("酒馆");
        if (NowScene.get() == scene::Tavern) press("Button_2SM");
        buy(MysteryShopTable, fragments.name, fragments.count);
    }
    if (NowScene.get() == scene::MysteryShop) goBackToCity();
}

/// The day's bargains, and then star stones with the ingots that pile up.
void Player::shop() {
    constexpr int Savings = 300;
    if (getDaojuCountByNmme(item::Ingots) < Savings) return;
    pressText("商店");
    for (const char* name : {"特惠召唤令", "养成礼包", "烤肉", "杜康酒", "属性丹一瓶"}) buy(ShopTable, name, 2);
    if (getDaojuCountByNmme(item::AdvancementStone) == 0) buy(ShopTable, item::AdvancementStone, 1);
    // Half of what exceeds the savings is the number asked for: 700 ingots ask for 200 stones. If
    // the bargains have brought him down to 250, the number is -25 and buy returns at once.
    buy(ShopTable, item::StarStone, (getDaojuCountByNmme(item::Ingots) - Savings) / 2);
    goBackToCity();
}

void Player::buyEquipment() {
    // Puts on what he owns already, so that no piece is bought for a slot that the bag could fill.
    equip();
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
        const Daoju_Equip* best = bestForSale(slot);
        const std::vector<Role2*> team = favourites();
        const auto lacking = std::count_if(team.begin(), team.end(), [&](const Role2* hero) {
            const Equip2* worn = hero->getEquip2(slot);
            // Both sides are compared without gems; otherwise a weaker piece with gems could pass
            // for better than the one on sale.
            return !worn || worn->getDataOnlyEquip().getSorce() < best->getGrow().getSorce();
        });
        if (lacking == 0 || findGood(ShopTable, best->getName())->unitPrice() > getDaojuCountByNmme(item::Silver)) {
            continue;
        }
        if (NowScene.get() != scene::Shop) pressText("商店");
        // One for each hero who lacks it. The pieces are only bought here, and strengthen calls
        // equip right afterwards.
        buy(ShopTable, best->getName(), static_cast<int>(lacking));
    }
    goBackToCity();
}

/// As many of those wanted as are left and he can pay for. The shop is open.
void Player::buy(std::string_view tableName, const std::string& name, int wanted) {
    const ShopGood* good = findGood(tableName, name);
    if (!good) return;
    // Whole units only: 950 silver at a price of 200 buys 4. The stock can lower the number again
    // below.
    wanted = std::min(wanted, getDaojuCountByNmme(good->costName) / good->unitPrice());
    if (wanted <= 0) return;
    chooseTab(good->type);
    chooseTab(good->smallType);
    wanted = std::min(wanted, good->unitsLeft());
    if (wanted <= 0) return;
    pressText(name);
    // Starts at 1 because the dialog already stands at one unit: 4 wanted take three presses.
    for (int units = 1; units < wanted; ++units) press("Button_3_0_998");
    press("Button_2_sure");
    dismissPopups();
}
