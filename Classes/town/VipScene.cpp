/*
 * Shows the VIP board, one page for each row of "WJ_VIP". init opens the page of the player's own
 * level, and both page buttons go through initVip, which refills the texts, privileges, icons and
 * offers in place. The gift pack is paid for and granted on the board itself, while the daily
 * gift's button leads on to the events scene.
 */
#include "town/VipScene.h"

#include <array>

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "town/HuoDongCenter.h"
#include "town/RewardIcons.h"
#include "town/VipHeader.h"

namespace {

constexpr char DailyGiftButton[] = "Button_2_012";
constexpr double PackDiscount = 0.3;
constexpr IconRow GiftIcons{.first = {50, 30}, .spacing = 90, .scale = 0.9f};

struct Privilege {
    const char* column;
    const char* text;
};

// The position in this list ties a column to its text: VipPage::privileges is filled and shown by
// the same index. Its size follows the list, so a new privilege needs only a line here.
constexpr auto Privileges = std::to_array<Privilege>({
    {"VIP_MaxTili", "体力上限+XX"},
    {"VIP_AddSpeed", "战斗加速+XX"},
    {"VIP_AddTili", "每次恢复体力+XX"},
    {"VIP_FBTZ", "副本挑战次数+XX"},
    {"VIP_FBSD", "副本扫荡购买次数+XX"},
    {"VIP_SLTSD", "试练塔扫荡次数+XX"},
    {"VIP_SLTTZ", "试练塔挑战次数+XX"},
    {"VIP_MaxJFL", "探索疾风令使用上限+XX"},
    {"VIP_LeitaiCount", "每日获得挑战令+XX"},
});

}  // namespace

/// A row of "WJ_VIP", as far as the board shows it.
struct VipPage {
    int level;
    int nextPrice;
    int packListPrice;
    StoredKey<bool> packBought;
    std::vector<GiveInfo> pack;
    std::vector<GiveInfo> dailyGift;
    std::array<int, Privileges.size()> privileges{};

    static VipPage read(TableRow& row) {
        VipPage page{row.integer("VIP_Level"),
                     row.integer("NextVIP_Price"),
                     row.integer("VipGivesPirce"),
                     {row.text("VIP_VipGives_Key")},
                     GiveTool::getGivesByStrAndCount(row.text("VIP_VipGives")),
                     GiveTool::getGivesByStrAndCount(row.text("VIP_DayGets"))};
        for (std::size_t i = 0; i < Privileges.size(); ++i) page.privileges[i] = row.integer(Privileges[i].column);
        return page;
    }

    // Fractions are dropped: a list price of 99 gives 29.7 and sells for 29.
    int giftPrice() const { return truncateToInt(packListPrice * PackDiscount); }
};

bool VipScene::init() {
    layout_ = addChild(loadLayout("Vip/VIP_0.csb"));
    privilegeList_ = widget(layout_, "ListView_7");
    // Asking for a page past either end is harmless, as initVip returns before it changes
    // anything.
    onClick(layout_, "Button_18_0", [this] { initVip(currentPage_ + 1); });
    onClick(layout_, "Button_18", [this] { initVip(currentPage_ - 1); });
    onClick(layout_, "Button_51", [this] { removeFromParent(); });
    initVip(getUserVipLevel());
    showVipHeader(layout_);
    return true;
}

void VipScene::initVip(int level) {
    const std::vector<VipPage>& pages = table<VipPage>("WJ_VIP");
    if (level < 0 || level >= std::ssize(pages)) return;
    currentPage_ = level;
    // The level is used as the row index, so the table has to list its levels from 0 without a
    // gap.
    const VipPage& page = pages[level];
    setText(layout_, "Text_1_0_0_21", format("VIP%d特权", level));
    setText(layout_, "Text_1_0_0_22", format("VIP%d礼包", level));
    setText(layout_, "AtlasLabel_112", level);

    privilegeList_->removeAllChildren();
    // A row holds the price of the level after it, so the condition for level 3 stands in row 2.
    // Level 0 has none and passes 0, which addItem leaves out.
    addItem("累计充值达到XX点", level > 0 ? pages[level - 1].nextPrice : 0);
    for (std::size_t i = 0; i < Privileges.size(); ++i) addItem(Privileges[i].text, page.privileges[i]);
    // An empty list means that the values were all 0, so the notice takes its place.
    setShown(layout_, "NoPrivileges", privilegeList_->getChildrenCount() == 0);

    offerPack(page);
    offerDailyGift();
    showRewardIcons(widget(layout_, "ScrollView_1"), page.pack, GiftIcons);
    showRewardIcons(widget(layout_, "ScrollView_1_0"), page.dailyGift, GiftIcons);
}

void VipScene::addItem(std::string_view text, int value) {
    if (value == 0) return;
    // "体力上限+XX" with 20 becomes "体力上限+20".
    const std::string line = replaced(std::string(text), "XX", std::to_string(value));
    privilegeList_->addChild(create<Text>(line, 25, font::Display))->setTextColor(themeColor("ink"));
}

void VipScene::offerPack(const VipPage& page) {
    setText(layout_, "Text_1_0_0_0_0_2", page.packListPrice);
    setText(layout_, "Text_1_0_0_0_0_3", page.giftPrice());
    auto* button = widget<Widget>(layout_, "Button_2123");
    button->setEnabled(getUserVipLevel() >= page.level && !page.packBought.get());
    // The page is captured by reference and used at the click, so it has to be a row of the table
    // itself, not a local copy.
    onClick(button, [button, &page] {
        // The payment, the pack and the bought flag go in one batch, so that the save cannot hold
        // one without the others.
        const SaveBatch together;
        // If the ingots cannot be taken, nothing is granted and the button stays usable.
        if (!deleteDaojuByName(item::Ingots, page.giftPrice())) return;
        button->setEnabled(false);
        GiveTool::showGive(page.pack);
        page.packBought.set(true);
    });
}

void VipScene::offerDailyGift() {
    Widget* button = onClick(layout_, DailyGiftButton, [this] {
        // The board goes only after the callback has the new screen. It is held by a NodeRef
        // rather than a plain `this`, because the callback runs later than the click.
        GoToScene(scene::Events, [board = NodeRef<>(this)](Node& screen) mutable {
            if (auto* centre = dynamic_cast<HuoDongCenter*>(&screen)) centre->initType(eventpage::DailyClaims);
            board.remove();
        });
    });
    button->setEnabled(VipGiftDue.get());
    if (!VipGiftDue.get()) setText(button, "Text_1_0", "已领取");
}

void VipScene::hideWayToDailyGift() {
    constexpr float OutOfSight = 1000;
    // Turning a page runs offerDailyGift again, which leaves the position alone, so the button
    // stays away.
    widget(layout_, DailyGiftButton)->setPositionY(OutOfSight);
}
