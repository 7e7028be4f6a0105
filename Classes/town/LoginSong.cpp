/*
 * Shows seven gift cards and hands out the gift of an open one. showDay derives a card's state
 * from its claimed flag and the days since the first; its button leads to claim, directly with
 * price 0 or through the make-up dialog. claim sets the flag and redraws all the cards.
 */
#include "town/LoginSong.h"

#include <array>

#include "data/Role2.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "town/SevenDays.h"

namespace {

/// Give strings, but for the day that brings a hero. The layout pictures them.
constexpr std::array<const char*, GiftDayCount> Gifts{"烤肉*5",   "高级召唤令*10",
                                                      "元宝*500", "火凤扇,火凤羽袍,火凤冠,火凤靴",
                                                      "貂蝉",     "3级红宝石,3级绿宝石,3级蓝宝石,3级黄宝石",
                                                      "元宝*1888"};
// Counted from 0, so this is the fifth gift. It names a hero, not an item, and claim hands it to
// doGetRole.
constexpr int HeroDay = 4;
constexpr int HeroLabel = 3;
constexpr int MakeUpPricePerDay = 50;

constexpr char ClaimButton[] = "Button_2_0";

}  // namespace

bool LoginSong::init() {
    layout_ = addChild(loadLayout("loginSong/LoginSong.csb"));
    playClip(*layout_, "animation0", Playback::Loop);
    onClick(layout_, "Button_3", [this] { removeFromParent(); });
    initData();
    return true;
}

void LoginSong::initData() {
    for (int dayIndex = 0; dayIndex < GiftDayCount; ++dayIndex) showDay(dayIndex);
}

void LoginSong::showDay(int dayIndex) {
    const int today = daysSinceFirstDay();
    const bool isClaimed = sevenDayClaimedKey(dayIndex).get();
    const bool isMissed = !isClaimed && dayIndex < today;
    // On day index 2, cards 0 to 2 are open unless claimed, with 0 and 1 as missed, and 3 to 6 are
    // locked.
    const bool isOpen = !isClaimed && dayIndex <= today;

    auto* card = widget<CheckBox>(layout_, format("CheckBox_2_%d", dayIndex));
    card->setEnabled(isOpen);
    card->setSelected(!isClaimed && !isMissed);
    for (const char* part : {"Button_45", "Button_2", "Button_41", ClaimButton}) {
        widget<Widget>(card, part)->setEnabled(isOpen);
    }

    const char* face = isClaimed  ? "loginSong/yilingqu.png"
                       : isMissed ? "loginSong/buling.png"
                                  : "loginSong/lingqu.png";
    setPicture(card, ClaimButton, face);
    onClick(card, ClaimButton, [this, dayIndex, isMissed] { isMissed ? offerMakeUp(dayIndex) : claim(dayIndex, 0); });
}

void LoginSong::offerMakeUp(int dayIndex) {
    // The third day, index 2, costs 3 * 50 = 150 ingots.
    const int price = (dayIndex + 1) * MakeUpPricePerDay;
    showDialog(format("补领本日奖励需要%d元宝", price), this)
        ->setCancel("取消")
        ->setSure("补领", [this, dayIndex, price] { claim(dayIndex, price); });
}

void LoginSong::claim(int dayIndex, int price) {
    const SaveBatch together;
    // The flag is checked again at the moment of claiming, before anything is paid.
    if (sevenDayClaimedKey(dayIndex).get()) return;
    // Payment comes before the gift, so too few ingots end the claim with nothing given and the
    // flag unset.
    if (price > 0 && !deleteDaojuByName(item::Ingots, price)) return;
    if (dayIndex == HeroDay) {
        doGetRole(Gifts[dayIndex], HeroLabel, true);
    } else {
        GiveTool::showGive(GiveTool::getGivesByStrAndCount(Gifts[dayIndex]));
    }
    sevenDayClaimedKey(dayIndex).set(true);
    initData();
}
