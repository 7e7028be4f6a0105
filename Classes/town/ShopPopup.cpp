// The shop's popup for one kind of goods: its description, the quantity and the purchase.
#include <algorithm>

#include "framework/ToastLayer.h"
#include "items/CIcon.h"
#include "items/Inventory.h"
#include "town/Shop.h"

namespace {

constexpr char PlusButton[] = "Button_3_0_998";
constexpr char MinusButton[] = "Button_3_0_999";
constexpr Color StepCaptionOutline{0, 133, 0};
constexpr Color AffordableColor{154, 239, 112};
constexpr Color TooDearColor{154, 0, 0};

/// A held button counts in ones for so many steps, and then in tens.
constexpr int SinglePlusSteps = 10;
// holdSteps_ is raised before the step runs, so a held minus takes steps 1 to 3 in ones and goes
// to tens at the 4th; plus changes over at its 11th.
constexpr int SingleMinusSteps = 3;
constexpr int LongStep = 10;
constexpr float PlusPause = 0.2f;
constexpr float MinusPause = 0.3f;

std::string receiptFor(const ShopGood& good, int units) {
    return units < 2 ? format("购买成功，获得：%s", good.gets.c_str())
                     : format("购买成功，获得【%s】x%d", good.gets.c_str(), units);
}

}  // namespace

void Shop::wirePopup() {
    popup_ = widget(rootNode_, "Button_4_9");
    hidePopup();
    for (const char* closeButton : {"Button_1", "Button_3"}) onClick(popup_, closeButton, [this] { hidePopup(); });
    onClick(popup_, "Button_2_sure", [this] { doBuy(); });
    repeatWhileHeld(PlusButton, &Shop::plusStep, PlusPause, /*stopsOnMove=*/false);
    repeatWhileHeld(MinusButton, &Shop::minusStep, MinusPause, /*stopsOnMove=*/true);
}

// Stopping the actions ends a repeat still running from a held button. Its steps dereference
// selectedGood_, which is null from here on.
void Shop::hidePopup() {
    popup_->setVisible(false);
    popup_->stopAllActions();
    selectedGood_ = nullptr;
}

// An index outside goods_ is ignored. Sold-out goods are refused here, so that the count can start
// at 1.
void Shop::showWuPinIndex(int index) {
    if (index < 0 || index >= std::ssize(goods_)) return;
    if (goods_[index]->unitsLeft() == 0) {
        showMessage("该商品今日已经售罄了,请每日再来。", 1);
        return hidePopup();
    }
    selectedGood_ = goods_[index];
    // Kept so that doBuy can refresh the purchases shown on this row.
    selectedRow_ = grid_.entry(index);
    buyCount_ = 1;
    popup_->setVisible(true);
    playPopIn(widget(popup_, "Image_1"));
    describeSelectedGood();
    showTotal();
}

void Shop::describeSelectedGood() {
    const ShopGood& good = *selectedGood_;
    setText(popup_, "Text_1_0_99", good.name);
    setText(popup_, "Text_1_0_0_0_0_2", good.costOne);
    setText(popup_, "Text_1_0_0_0_0_1", good.unitPrice());
    for (const char* currencyPicture : {"Image_12_1", "Image_12_1_0", "Image_12_1_1"}) {
        setPicture(popup_, currencyPicture, getDaojuByName(good.costName)->getFile());
    }
    for (const char* discountMark : {"hj_1", "Image_1_0"}) setShown(popup_, discountMark, good.isDiscounted());

    Node* icons = widget(popup_, "Node_1");
    // The popup is reused from good to good, so the icons of the previous one have to go first.
    icons->removeAllChildren();
    std::string description = good.desc;
    for (const GiveInfo& line : good.contents()) {
        const Daoju* item = getDaojuByName(line.name);
        icons->addChild(item->getIcon2(0, item->getDesc(), true));
        // A good without a description of its own borrows the first one found among its contents.
        if (description.empty()) description = item->getDesc();
    }
    setText(popup_, "Text_1", description);
}

// Both buttons share popup_'s actions and holdSteps_. A press takes one step at once, then an
// endless action takes another after each pause, until a touch event or hidePopup stops it. The
// step methods leave redrawing the total to this one.
void Shop::repeatWhileHeld(std::string_view buttonName, void (Shop::*step)(), float pause, bool stopsOnMove) {
    auto* button = widget<Widget>(popup_, buttonName);
    widget<Text>(button, "Text_1_0")->enableOutline(StepCaptionOutline, 1);
    button->setTouchListener([this, step, pause, stopsOnMove](const Touch& touch) {
        if (touch.phase == TouchPhase::Moved && !stopsOnMove) return;
        // A new press also stops the other button's repeat, so the two cannot count at once on the
        // shared holdSteps_.
        popup_->stopAllActions();
        if (touch.phase != TouchPhase::Began || !selectedGood_) return;
        const auto takeStep = [this, step] {
            ++holdSteps_;
            (this->*step)();
            showTotal();
        };
        // The first step is not left to the action, which a tap within one frame would stop before it ran.
        holdSteps_ = 0;
        takeStep();
        // The delay leads the sequence because the first step is already taken: a held plus steps
        // at about 0, 0.2 and 0.4 seconds.
        popup_->runAction(act::forever(act::sequence({act::delay(pause), act::call(takeStep)})));
    });
}

void Shop::plusStep() {
    // Saturation keeps a huge count from wrapping to a negative one, which would pass the test
    // below. Held from 1, ten steps reach 11 and the eleventh 21.
    buyCount_ = saturatingAdd(buyCount_, holdSteps_ > SinglePlusSteps ? LongStep : 1);
    if (buyCount_ <= selectedGood_->unitsLeft()) return;
    // With 5 left, a step from 5 gives 6 and is put back to 5 with the message.
    buyCount_ = selectedGood_->unitsLeft();
    showMessage("商店今日仅剩这么多了", 1);
}

void Shop::minusStep() {
    // Held from 20, the count goes 19, 18, 17, 7 and then stays at 1.
    buyCount_ = std::max(buyCount_ - (holdSteps_ > SingleMinusSteps ? LongStep : 1), 1);
}

void Shop::showTotal() {
    const std::int64_t price = selectedGood_->priceOf(buyCount_);
    // This only picks the colour; whether the purchase goes through is decided by buyGoods.
    const bool isAffordable = getDaojuCountByNmme(selectedGood_->costName) >= price;
    setText(popup_, "Text_1_0_0_0_0", buyCount_);
    auto* total = widget<Text>(popup_, "Text_1_0_0_0_0_0");
    total->setString(std::to_string(price));
    total->setTextColor(isAffordable ? AffordableColor : TooDearColor);
    // No ground suits both colours.
    total->enableOutline(themeColor(isAffordable ? "edge" : "cream"), 2);
}

void Shop::doBuy() {
    if (!selectedGood_) return;
    const ShopGood& good = *selectedGood_;
    // Both refusals return with the popup open and the count kept, so the player can lower it and
    // try again.
    switch (buyGoods(good, buyCount_)) {
        case Purchase::TooDear: return showToast(format("您【%s】不足，购买失败", good.costName.c_str()));
        case Purchase::TooLarge: return showToast("购买数量过多，购买失败");
        case Purchase::Made: break;
    }
    showToast(receiptFor(good, buyCount_));
    chageNumByNode(good.costName);
    if (selectedRow_) showPurchases(selectedRow_.get(), good);
    hidePopup();
}
