/*
 * Lists the events of the table and builds the page of the one that is tapped. listEvents fills
 * entries_, which initType searches by name. initType lets the event bring its window and progress
 * up to date, writes them on a new page, and then fills in either the rows of a task table or the
 * daily claims. VipGiftDue links the red dots, the claim button and the gift itself.
 */
#include "town/HuoDongCenter.h"

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "items/GiveTool.h"
#include "town/EventRows.h"
#include "town/HuoDong_Set.h"
#include "town/RewardIcons.h"
#include "town/VipHeader.h"
#include "town/VipScene.h"

namespace {

constexpr float EntryHeight = 70;
constexpr char RedDot[] = "Sprite_8";
constexpr char ChosenLabel[] = "Text_22";
constexpr char PlainLabel[] = "Text_22_0";
constexpr IconRow DailyGiftIcons{.first = {28, 30}, .spacing = 68, .scale = 0.83f};

NodePtr createEntry(const HuoDong_Set& event) {
    NodePtr entry = loadLayout("Huodong/ItemBtn.csb");
    setShown(entry, "xin_3", false);
    setShown(entry, "xianshi_2", event.isLimited);
    setShown(entry, RedDot, event.name == eventpage::DailyClaims && VipGiftDue.get());
    for (const char* label : {ChosenLabel, PlainLabel}) setText(entry, label, event.name);
    return entry;
}

// The cast leaves the new screen alone if it is not a VipScene.
void openVipBoard() {
    GoToScene(scene::Vip, [](Node& screen) {
        if (auto* board = dynamic_cast<VipScene*>(&screen)) board->hideWayToDailyGift();
    });
}

}  // namespace

bool HuoDongCenter::init() {
    Node* frame = addChild(loadLayout("Huodong/Layer.csb"));
    pageHolder_ = widget(frame, "Panel_3");
    listEvents(widget<ScrollView>(frame, "ScrollView_123"));
    onClick(frame, "Button_29", [this] { closePopup(this); });
    playPopIn(this);
    return true;
}

void HuoDongCenter::listEvents(ScrollView* list) {
    // Five events need 5 * 70 = 350. The height is read back below, so the first entry starts at
    // the container's real top.
    list->setInnerContainerSize({0, EntryHeight * static_cast<float>(allEvents().size())});
    const TapFilter taps(list);
    float top = list->getInnerContainerSize().height;
    for (const HuoDong_Set& event : allEvents()) {
        Node* entry = list->addChild(createEntry(event));
        entry->setPositionY(top);
        top -= EntryHeight;
        auto* button = widget<Widget>(entry, "Button_29_0_0_0");
        // The handler refers to the table's own row, as entries_ does, so the table must outlive
        // this overlay.
        taps.onClick(button, [this, &event] { initType(event.name); });
        // If two events shared a name, the later one would replace the earlier here.
        entries_[event.name] = {&event, button};
    }
}

void HuoDongCenter::initType(const std::string& name) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return;
    const HuoDong_Set& event = *found->second.event;
    pageHolder_->removeAllChildren();
    Node* page = pageHolder_->addChild(loadLayout(event.layoutFile));

    // A new period and the clearing of its claims are saved as one.
    const SaveBatch together;
    // Read once, so that the window, its status text and the row of the day agree even if midnight
    // passes meanwhile.
    const int today = getEventDay();
    // Reports a new period just once, because it stores the period as shown. The result must
    // therefore reach showEventRows, which reopens the claims.
    const EventStanding standing = event.visit(today);
    setText(page, "Text_26_0", standing.window.text());
    setText(page, "Text_26_0_1", standing.window.isUnderWay(today) ? "进行中" : "未开始");
    setText(page, "Text_26_0_0", standing.progress);
    // An event with neither a task table nor the name of the daily claims shows its layout and the
    // three texts alone.
    if (!event.dataSrc.empty()) {
        showEventRows(widget<ScrollView>(page, "ScrollView_1"), event, standing, today);
    } else if (name == eventpage::DailyClaims) {
        initMRLQ(page);
    }
    markEntry(name);
}

void HuoDongCenter::markEntry(const std::string& name) {
    for (const auto& [entryName, entry] : entries_) {
        const bool isChosen = entryName == name;
        // The chosen entry is disabled, so tapping it again does not rebuild its page.
        entry.button->setEnabled(!isChosen);
        setShown(entry.button, ChosenLabel, isChosen);
        setShown(entry.button, PlainLabel, !isChosen);
        if (isChosen) setShown(entry.button, RedDot, false);
    }
}

void HuoDongCenter::initMRLQ(Node* page) {
    const std::vector<GiveInfo> gifts = GiveTool::getGivesByStrAndCount(getVipDayGifts());
    setText(page, "AtlasLabel_4", getUserVipLevel());
    showRewardIcons(widget(page, "ScrollView_1_0"), gifts, DailyGiftIcons);
    showVipHeader(page);

    auto* claim = widget<Widget>(widget(page, "vip_1"), "Button_1");
    claim->setEnabled(VipGiftDue.get());
    // gifts is copied into the handler because the local list is gone by the time of the tap.
    onClick(claim, [claim, gifts] {
        claim->setEnabled(false);
        // The VIP board can open a second centre over this one, where the gift may have been taken.
        if (!VipGiftDue.get()) return;
        // The gift and the cleared flag are saved as one, so that an interruption cannot leave the
        // gift given and still due.
        const SaveBatch together;
        GiveTool::showGive(gifts);
        VipGiftDue.set(false);
    });

    auto* toVipBoard = widget<Widget>(page, "Button_211");
    setShown(toVipBoard, "hongdian", VipGiftDue.get());
    onClick(toVipBoard, [toVipBoard] {
        setShown(toVipBoard, "hongdian", false);
        openVipBoard();
    });
}
