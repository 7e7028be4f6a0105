/*
 * Shows the month's sign-in rewards and chests, and turns a sign-in that the server agrees to into
 * items. init builds the icons and chests from local tables and then asks for the month; takeMonth
 * stores the reply in month_, and initLayer redraws from it. Both sign-in buttons lead to
 * doGetDayGive, whose reply updates month_, pays and grants through grantDay, and redraws. Chests
 * go without the server: claimChest relies on a stored flag.
 */
#include "town/EveryDayGive.h"

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "framework/HttpNode.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "items/CIcon.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "items/ProgressChest.h"

namespace {

constexpr RequestOptions Waiting{.loading = true, .failToast = true};
constexpr int ChestPictures = 3;
/// Spaces the chests until the server has told the month's length.
constexpr int LongestMonth = 31;

// Fills rows of eight from the top left. Index 10 is row 1, column 2, so it lies at x = 53 + 2 *
// 87 = 227 and y = 317 - 87 = 230.
Vec2 placeOfDay(int index) {
    constexpr int Columns = 8;
    constexpr int Pitch = 87;
    const int row = index / Columns;
    return {static_cast<float>(53 + index % Columns * Pitch), static_cast<float>(317 - row * Pitch)};
}

// A chest for 15 sign-ins in a month of 30 days sits at half the bar's width, where the fill ends
// after 15 sign-ins. dayCount must not be 0.
Vec2 placeOfChest(const Node& bar, int threshold, int dayCount) {
    return {bar.getContentSize().width * static_cast<float>(threshold) / static_cast<float>(dayCount), 20};
}

}  // namespace

bool EveryDayGive::init() {
    layout_ = addChild(loadLayout("EveryDayGive/Layer.csb"));
    playClip(*layout_, "animation0", Playback::Loop);
    bar_ = widget<LoadingBar>(layout_, "LoadingBar_3");
    onClick(layout_, "Button_29", [this] { removeFromParent(); });
    signButton_ = onClick(layout_, "Button_28", [this] { doGetDayGive(Claim::Free); });
    buQianButton_ = onClick(layout_, "Button_28_0", [this] { offerMakeUp(); });
    // They stay disabled until initLayer has a month to judge them by, so no claim can be sent
    // before a usable reply.
    for (Widget* button : {signButton_, buQianButton_}) button->setEnabled(false);
    addDayIcons();
    addChests();

    sendRequest(
        *this, ServerRequest("getSignGiftListAction").add("userId", getUserID()),
        [this](const ServerReply& reply) { takeMonth(reply.data); }, {}, Waiting);
    return true;
}

void EveryDayGive::addDayIcons() {
    Node* grid = widget(layout_, "qdd_3");
    dayGives_ = signInRewards();
    for (const GiveInfo& reward : dayGives_) {
        const Daoju* item = getDaojuByName(reward.name);
        CIcon* icon = grid->addChild(item->getIcon2(reward.count, item->getDesc()));
        // The size before the push is this icon's own index, which keeps dayIcons_ in step with
        // dayGives_.
        icon->setPosition(placeOfDay(static_cast<int>(dayIcons_.size())));
        icon->getGou()->setPosition({0, 6});
        icon->getGou()->setScale(1.7f);
        dayIcons_.push_back(icon);
    }
    backLight_ = grid->addChild(loadLayout("effect/wupin/BackLight/BackLight.csb"), 2);
    backLight_->setVisible(false);
    playClip(*backLight_, "animation0", Playback::Loop);
}

void EveryDayGive::addChests() {
    for (const SignInChest& chest : signInChests()) {
        Node* node = bar_->addChild(loadLayout("BaoXiangNode.csb"));
        node->setPosition(placeOfChest(*bar_, chest.threshold, LongestMonth));
        setShown(node, ChestCaption, false);
        showChestState(node, /*isReached=*/false, /*isClaimed=*/false);

        // The pictures repeat after three chests: the fourth gets picture 0 again.
        const int picture = static_cast<int>(boxNodes_.size()) % ChestPictures;
        auto* button = widget<Button>(node, ChestButton);
        button->loadTextures(format("shilianta/bxguan%d.png", picture), {}, format("shilianta/bxkai%d.png", picture));
        const std::string tip = format("签到%d天可领取【%s】", chest.threshold, chest.reward.c_str());
        showWhileHeld(button, [this, tip] { return popIn(getTextToast(tip), this); });
        boxNodes_.push_back({chest, node});
    }
}

void EveryDayGive::takeMonth(const JsonValue& data) {
    const SignInMonth month = SignInMonth::fromReply(data);
    // initLayer divides by dayCount, so a month of no days must not reach it. month_ and the
    // buttons then stay as they were.
    if (month.dayCount == 0 || month.signNum < 0) return engine::logWarning("the sign-in list has no month");
    month_ = month;
    // Has to run before initLayer, which reads the chests' claimed flags.
    if (month_.signNum == 0) beginSignInMonth();
    initLayer();
}

void EveryDayGive::initLayer() {
    setPicture(layout_, "Image_5", format("EveryDayGive/%d.png", month_.currentMonthNum));
    setText(layout_, "zhandouliscore", month_.signNum);
    signButton_->setVisible(month_.isTodayCanSign);
    signButton_->setEnabled(month_.isTodayCanSign);
    buQianButton_->setVisible(!month_.isTodayCanSign);
    buQianButton_->setEnabled(month_.unSignNum > 0);
    // The product is taken in 64 bits so that it cannot overflow, and the division drops the
    // fraction: 10 of 31 days gives 1000 / 31 = 32.
    const std::int64_t wholePercent = std::int64_t{month_.signNum} * 100 / month_.dayCount;
    bar_->setPercent(static_cast<float>(wholePercent));
    showDays();
    for (const Chest& chest : boxNodes_) showChest(chest);
}

void EveryDayGive::showDays() {
    for (int index = 0; index < std::ssize(dayIcons_); ++index) {
        CIcon* icon = dayIcons_[index];
        icon->setVisible(index < month_.dayCount);
        // With signNum 5 and unSignNum 2, icons 0 to 4 are ticked, 5 has the light, 5 to 7 keep
        // their colour and 8 onwards are grey.
        icon->setGray(index > saturatingAdd(month_.signNum, month_.unSignNum));
        if (index < month_.signNum) icon->getGou()->setVisible(true);
        if (index != month_.signNum) continue;
        backLight_->setPosition(icon->getPosition());
        // Once signNum reaches dayCount, this can be an icon beyond the month's end, and the light
        // is hidden with it.
        backLight_->setVisible(icon->isVisible());
    }
}

void EveryDayGive::showChest(const Chest& chest) {
    chest.node->setPosition(placeOfChest(*bar_, chest.rule.threshold, month_.dayCount));
    const bool isReached = month_.signNum >= chest.rule.threshold;
    showChestState(chest.node, isReached, chest.rule.claimed.get());
    // The button keeps a handler after the claim too, so claimChest must look at the flag again.
    if (isReached) onClick(chest.node, ChestButton, [this, rule = chest.rule] { claimChest(rule); });
}

void EveryDayGive::claimChest(const SignInChest& chest) {
    const SaveBatch together;
    if (!chest.claimed.get()) GiveTool::showGive(GiveTool::getGivesByStrAndCount(chest.reward));
    chest.claimed.set(true);
    initLayer();
}

void EveryDayGive::offerMakeUp() {
    showDialog(format("您本月已补签%d次\n本次补签要消耗%d元宝", BuQianCount.get(), buQianPrice()), this)
        ->setCancel("取消")
        ->setSure("补签", [this] { doGetDayGive(Claim::MakeUp); });
}

void EveryDayGive::doGetDayGive(Claim claim) {
    // The number of sign-ins made is also the index of the next reward. Past the last reward
    // nothing is sent.
    const int index = month_.signNum;
    if (index < 0 || index >= std::ssize(dayGives_)) return;
    const int price = claim == Claim::MakeUp ? buQianPrice() : 0;
    if (getDaojuCountByNmme(item::Ingots) < price) {
        showMessage(format("%s不足", item::Ingots), 1);
        return;
    }

    ServerRequest request(claim == Claim::MakeUp ? "giveBuSignGiftAction" : "giveSignGiftAction");
    request.signAt(std::to_string(ServerTimeSec.get()), getUserID()).add("userId", getUserID());
    // index and price are fixed when the request is sent. signNum has already moved on when
    // grantDay runs, so reading it there would grant the following day's reward.
    const auto onAgreed = [this, index, claim, price](const ServerReply& reply) {
        month_.signNum = reply.data["signNum"].asInt(index + 1);
        month_.isTodayCanSign = false;
        // As signNum rises by one, the sum that showDays greys by stays the same: 5 + 3 becomes 6
        // + 2.
        month_.unSignNum = saturatingSubtract(month_.unSignNum, 1);
        grantDay(index, claim, price);
        initLayer();
    };
    sendRequest(*this, request, onAgreed, {}, Waiting);
}

void EveryDayGive::grantDay(int index, Claim claim, int price) {
    const SaveBatch together;
    if (claim == Claim::MakeUp) {
        deleteDaojuByName(item::Ingots, price);
        BuQianCount.add(1);
    }
    const GiveInfo& reward = dayGives_[index];
    const Daoju* granted = addDaojuByName(reward.name, reward.count);
    showMessage(format("获得【%sx%d】", granted->getName().c_str(), reward.count), 1);
    // The main city shows the sign-in's red dot while this count is 0.
    SignInsToday.add(1);
}
