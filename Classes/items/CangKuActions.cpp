// What the backpack's action button does with each type of item.

#include "data/Role2.h"
#include "data/RoleList.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "framework/SaveBatch.h"
#include "items/CangKu.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "items/ItemPages.h"

namespace {

constexpr char Use[] = "使用";

// Only the item's type is carried into the new scene. A screen that has no item pages is left as
// it opens.
void goToPageFor(const Daoju& item, const char* sceneName) {
    GoToScene(sceneName, [type = item.getType()](Node& screen) {
        if (auto* pages = dynamic_cast<ItemPages*>(&screen)) pages->showPageForItemType(type);
    });
}

}  // namespace

// The actions keep references to the item, which must therefore outlive the button's use of them.
// Fragments and equipment are recognised by class, the others by the name of their type.
void CangKu::offerActionFor(const Daoju& item) {
    const std::string& type = item.getType();
    if (const auto* fragment = item.as<Daoju_SuiPian>()) {
        offer("合成", [this, fragment] { compose(*fragment, *fragment->getHero()); });
        // After offer, which enables the button: a hero that cannot be composed has to disable it
        // again.
        showFragmentProgress(*fragment->getHero());
    } else if (type == itemtype::GiftPack) {
        offer(Use, [this, &item] { openGiftPack(item); });
    } else if (type == itemtype::Food) {
        offer(Use, [this, &item] { eat(item); });
    } else if (type == itemtype::Gem || type == itemtype::ForgingMaterial) {
        offer(Use, [] { GoToScene(scene::Blacksmith); });
    } else if (type == itemtype::ForgingBook) {
        offer(Use, [&item] { goToPageFor(item, scene::Blacksmith); });
    } else if (item.as<Daoju_Equip>()) {
        offer(Use, [&item] {
            ChosenHeadId.set(-1);
            goToPageFor(item, scene::HeroAttributes);
        });
    } else if (type == itemtype::Blueprint) {
        // Replaces the plain description that showDecs has just set, putting the selling price on
        // a line above it.
        description_->setString(format("出售价:%d银币\n%s", item.getPrice(), item.getDesc().c_str()));
        offer("出售", [this, &item] { sell(item); });
    } else {
        offer(Use, [] {});
    }
}

void CangKu::compose(const Daoju& fragment, const Daoju_Role& hero) {
    const SaveBatch together;
    // The hero is checked first, so no fragments are spent on one that is not playable. With too
    // few fragments deleteDaoju returns false and no hero is granted.
    if (!hero.isPlayable() || !deleteDaoju(&fragment, hero.getHCSPCount())) return;
    doGetRole(hero.getName(), 0, true);
    reshCounts();
}

void CangKu::openGiftPack(const Daoju& pack) {
    // For a gift pack the item's value is the level needed to open it: a value of 20 turns away a
    // player of level 19.
    if (getUserLevel() < pack.getDaojuValue()) {
        showMessage(format("需要人物等级%d级才能开启", pack.getDaojuValue()), 1);
        return;
    }
    const std::vector<GiveInfo> rewards = GiveTool::getGiveFileByKey(pack.getName());
    // Looked up before the pack is spent, so a pack without rewards is reported and stays with the
    // player.
    if (rewards.empty()) {
        engine::reportResourceFault("Json/WJ_GiveSet.json", "no rewards for the gift pack " + pack.getName());
        showMessage("暂时无法开启", 1);
        return;
    }
    const SaveBatch together;
    // The rewards are given only after the pack has really been taken.
    if (!deleteDaoju(&pack, 1)) return;
    // The popup hangs on this screen, so its callback cannot outlive it.
    GiveTool::showGive(rewards, [this] { initByType(currentType_); });
    // Updates the count of packs. The rewards may be items of this tab that are not in the grid
    // yet, which is why the callback above rebuilds the whole list.
    reshCounts();
}

void CangKu::eat(const Daoju& food) {
    const SaveBatch together;
    // Taking the food decides whether stamina is granted, so a failure leaves both as they were.
    if (!deleteDaoju(&food, 1)) {
        showMessage(format("%s不足", food.getName().c_str()), 1);
        return;
    }
    // For food the item's value is the stamina that one unit restores.
    addDaojuByName(item::Stamina, food.getDaojuValue());
    showMessage(format("体力+%d", food.getDaojuValue()), 1);
    reshCounts();
}

void CangKu::sell(const Daoju& blueprint) {
    const SaveBatch together;
    // Sells one unit for each tap; nothing is paid if it could not be taken.
    if (!deleteDaoju(&blueprint, 1)) return;
    addDaojuByName(item::Silver, blueprint.getPrice());
    showMessage(format("获得%d银币", blueprint.getPrice()), 1);
    // Reads the count again, so it must follow the removal. If that was the last blueprint, the
    // panel is cleared and the button disabled.
    reshCounts();
}
