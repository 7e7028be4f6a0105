/*
 * Loads one layout for all three banners and shows just the part that was asked for, then either
 * removes it after its set time or pops it up to stay.
 */
#include "battle/BattleBanner.h"

#include <string_view>

#include "framework/Popup.h"
#include "framework/Ui.h"

namespace {

constexpr char Start[] = "GameStart";
constexpr char Win[] = "GameWin";
constexpr char Lose[] = "GameLose";

NodePtr createBanner(std::string_view shown) {
    NodePtr banner = loadLayout("ZhanDou/ZhanDouTexts.csb");
    for (const char* part : {Start, Win, Lose}) setShown(banner.get(), part, part == shown);
    setShown(banner.get(), "Panel_16", shown != Start);
    playClip(*banner, "start");
    return banner;
}

}  // namespace

void showStartBanner(Node& parent) {
    parent.addChild(createBanner(Start))->runAction(act::sequence({act::delay(StartBannerSeconds), act::removeSelf()}));
}

Node* showResultBanner(bool win) {
    const NodePtr banner = createBanner(win ? Win : Lose);
    popIn(banner);
    // The "start" clip has one second to play before the loop replaces it.
    banner->scheduleOnce("loop", 1, [node = banner.get()] { playClip(*node, "loop", Playback::Loop); });
    return banner.get();
}
