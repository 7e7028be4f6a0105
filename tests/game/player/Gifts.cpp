// The player collects what is free.
#include "data/DailyReset.h"
#include "data/RoleTool.h"
#include "data/UserData.h"
#include "items/CIcon.h"
#include "items/CangKu.h"
#include "items/Daoju_Role.h"
#include "items/Inventory.h"
#include "tests/game/player/Player.h"
#include "town/CityGifts.h"
#include "town/HuoDong_Set.h"
#include "town/Meals.h"
#include "town/RenWu.h"
#include "town/SevenDays.h"

namespace {

bool isWorthUsing(const Daoju& item) {
    const int count = getDaojuCount(&item);
    if (count == 0) return false;
    if (const auto* fragment = item.as<Daoju_SuiPian>()) {
        const Daoju_Role& hero = *fragment->getHero();
        // Fragments count as usable only while no hero of that name is owned. After that they stay
        // in the bag, where missingFragments sets them against the cost of his next steps.
        return count >= hero.getHCSPCount() && RoleTool::getInstance()->getHeloByType(hero.getName()).empty();
    }
    // A pack's value is read as the level it asks for: one of value 20 is passed over at level 19
    // and opened at 20.
    if (item.getType() == itemtype::GiftPack) return item.getDaojuValue() <= getUserLevel();
    return item.getType() == itemtype::Food;
}

const Daoju* nextToUse(const std::string& tab) {
    for (const Daoju* item : CangKu::getObjectByType(tab)) {
        if (isWorthUsing(*item)) return item;
    }
    return nullptr;
}

Node* buttonOf(const Daoju* item) {
    for (Node* node : screen::nodes(screen::findAll("ScrollView_1").at(0))) {
        // The icon is recognised by the item's address, so the item must be the very object that
        // the backpack shows, not an equal one.
        auto* icon = dynamic_cast<CIcon*>(node);
        if (icon && icon->getItem() == item) return icon->getClickBtn();
    }
    return nullptr;
}

}  // namespace

void Player::claimGifts() {
    if (SignInsToday.get() == 0) {
        press("ListView_1_0/Button_1_0_1");
        press("Button_28");
        pressEach("Button_95");
        press("Button_29");
    }
    if (hasSevenDayGiftToClaim()) {
        press("ListView_1_0/Button_1_0_0");
        press(format("CheckBox_2_%d/Button_2_0", daysSinceFirstDay()));
        press("Button_3");
    }
    if (isFeastGiftDue()) press("ListView_1_0/Button_1_0_4");
    if (game_.isShown("FileNode_1/Image_1")) press("Button_192");
    claimMail();
}

void Player::claimMail() {
    if (!game_.isShown("Button_33_0/hongdian")) return;
    pressText("邮件");
    // The buttons are looked up anew for each row, so no node is held across a press that may
    // rebuild the list.
    for (std::size_t row = 0; row < screen::findAll("Button_283").size(); ++row) {
        press(screen::findAll("Button_283")[row]);
        if (offers("Button_2_0")) press("Button_2_0");
    }
    press("Button_240");
}

void Player::claimEvents() {
    press("ListView_1_0/Button_1_0_2");
    for (const HuoDong_Set& event : allEvents()) {
        // The table may hold events that are not on the screen now; these have no tab to choose.
        if (screen::findByCaption(event.name).empty()) continue;
        chooseTab(event.name);
        pressEach("vip_1/Button_1");
        pressEach("Button_14_0_0");
    }
    press("Button_29");
}

void Player::claimTasks() {
    constexpr char Claim[] = "Button_14_0_0_0";
    // Returning before the screen is opened also skips the closing press at the end, which has
    // nothing to close then.
    if (!RenWu::checkNew()) return;
    press("ListView_1_0/Button_1_0_1_0");
    for (const char* tab : {"主线任务", "每日任务"}) {
        chooseTab(tab);
        while (offers(Claim)) press(Claim);
    }
    press("Button_29");
}

void Player::useBackpack() {
    for (const char* tab : {"道具", "碎片"}) {
        // Looks into the items first, so that the backpack is opened only for a tab with something
        // to use.
        if (!nextToUse(tab)) continue;
        pressText("背包");
        chooseTab(tab);
        // The choice is made afresh after each use, because using an item changes the answer: a
        // stack of fragments drops out once its hero is there, even if enough are left for
        // another.
        while (const Daoju* item = nextToUse(tab)) {
            press(buttonOf(item));
            press("Button_2_3_0_2");
            game_.wait(0.5f);
            dismissPopups();
        }
        goBackToCity();
    }
}
