// The world boss's screen after the fight: the result panel, and the page on which boxes are opened.
#include <algorithm>
#include <array>

#include "data/HeroCards.h"
#include "data/UserData.h"
#include "engine/base/Files.h"
#include "framework/HttpNode.h"
#include "framework/ToastLayer.h"
#include "items/CIcon.h"
#include "items/DaojuTool.h"
#include "modes/ShijieBoosScene.h"

namespace {

constexpr char OpenButton[] = "Button_7";
// The card that shows what a box held is itself a button: a tap on it hides it.
constexpr char RewardCard[] = "Button_8";
constexpr float SlowMotion = 0.3f;

// Can run again on the same place, so the old portrait is removed first. Without a picture file
// the frame stays empty, while name and damage are still set.
void fillPlace(Node* place, const BoosKillInfo& entry) {
    Node* frame = widget(place, "Image_1");
    frame->removeAllChildren();
    const std::string portrait = format("Role/f%d.png", entry.iconId);
    if (engine::files::exists(portrait)) {
        frame->addChild(create<Sprite>(portrait))->setPosition(frame->getContentSize().center());
    }
    setText(place, "Text_2", entry.name);
    setText(place, "Text_3", format("伤害:(%s)", worldboss::damageText(entry.damage).c_str()));
}

// Fills the three places in list order and hides those without an entry. With two entries
// Panel_1_1 is hidden; entries after the third are ignored here.
void fillPodium(Node* panel, const std::vector<BoosKillInfo>& topList) {
    constexpr std::array Places{"Panel_1", "Panel_1_0", "Panel_1_1"};
    for (std::size_t i = 0; i < Places.size(); ++i) {
        Node* place = widget(panel, Places[i]);
        place->setVisible(i < topList.size());
        if (i < topList.size()) fillPlace(place, topList[i]);
    }
}

NodePtr giftRow(const GiveInfo& gift) {
    constexpr float IconSize = 40;
    NodePtr row = loadLayout("shijieboos/GiftRow.csb");
    Node* icon = widget(row, "Icon")->addChild(getDaojuByName(gift.name)->getIcon2());
    // Scales by the shorter side, which becomes 40: an icon of 80 by 100 gets the factor 0.5 and
    // measures 40 by 50.
    icon->setScale(IconSize / std::min(icon->getContentSize().width, icon->getContentSize().height));
    setText(row, "Count", format("x%d", gift.count));
    return row;
}

}  // namespace

void ShijieBoosScene::wireBoxPage() {
    onClick(endPanel_, "Button_4_0_111", [this] { continueToBoxes(); });
    onClick(boxPanel_, OpenButton, [this] { requestBox(); });
    onClick(boxPanel_, RewardCard, [this] { setShown(boxPanel_, RewardCard, false); });
}

void ShijieBoosScene::createBox() {
    // The first report after the fight leads to the result panel, which clears the flag; later
    // ones refresh the box page. As the flag starts out true, a screen opened after the fight
    // shows the result first too.
    if (killFeedOn_) return showResultPanel();
    buildBoxPage();
    // The screen may have slept through the whole fight, and still be waiting for the boss.
    if (notOpenPanel_->isVisible()) pageView_->setCurrentPageIndex(BoxPage);
}

void ShijieBoosScene::showResultPanel() {
    // Must come before the end panel is shown, because it locks the screen on the boss page and
    // hides that panel on the way.
    createKillBoos();
    // Stops showKill() from replaying, and sends the next report straight to the box page. A
    // report of a running fight sets it again.
    killFeedOn_ = false;
    endPanel_->setVisible(true);
    playPopIn(endPanel_);
    fillPodium(endPanel_, report_.topList);

    Node* herald = widget(endPanel_, "Node_1");
    herald->removeAllChildren();
    // The negative x scale mirrors the figure.
    herald->addChild(createBodyByDaoju(getDaojuByName("关羽")))->setScale(-1, 1);

    // From Wan upwards the damage is shown in units of Wan with the sign beside it: exactly Wan
    // reads 1. Smaller damage is shown in full, without the sign.
    const bool isInWan = report_.myDamage >= worldboss::Wan;
    setText(endPanel_, "AtlasLabel_1", isInWan ? report_.myDamage / worldboss::Wan : report_.myDamage);
    setShown(endPanel_, "wan_1", isInWan);
    setText(endPanel_, "Text_1", report_.myRank);
}

void ShijieBoosScene::continueToBoxes() {
    endPanel_->setVisible(false);
    buildBoxPage();
    // Dragging stays allowed until lockOnBossPage() takes it away at the next report of a wait or
    // a running fight.
    allowPageDrag(true);
    pageView_->scrollToPage(BoxPage);
    // The time scale belongs to the director and not to this scene, so leave() also sets it back,
    // in case the player goes before the timer fires.
    Director::get().setTimeScale(SlowMotion);
    scheduleOnce("full speed", 1, [] { Director::get().setTimeScale(1); });
}

// Takes its counts from report_, so createByData() must have stored the report before. It runs
// again with later reports after the fight, and each run hides an open reward card.
void ShijieBoosScene::buildBoxPage() {
    worldboss::OpenedBoxCount.set(report_.boxes.opened);
    showBoxCount(report_.boxes);
    setShown(boxPanel_, RewardCard, false);
    reshGiftList();
}

void ShijieBoosScene::requestBox() {
    const int user = getUserID();
    sendRequest(*this, ServerRequest("boss/giveBossBoxGiftAction").add("userId", user).sign(user),
                [this](const ServerReply& reply) { showOpenedBox(reply.data); }, {},
                {.loading = true, .failToast = true});
}

void ShijieBoosScene::showOpenedBox(const JsonValue& data) {
    const worldboss::Boxes boxes = worldboss::Boxes::read(data);
    // A reply to an opening has to count at least the box just opened. A lower count is treated as
    // a failed request, before any gift is looked up.
    if (boxes.opened < 1) return showToast("联网失败");
    // The server's new total serves as the number of the box: a reply with three opened boxes
    // opens number 3.
    const GiveInfo gift = worldboss::openBox(boxes.opened);
    const Daoju* item = getDaojuByName(gift.name);

    Node* card = widget(boxPanel_, RewardCard);
    Node* holder = widget(card, "Node_13");
    holder->removeAllChildren();
    holder->addChild(item->getIcon2(gift.count, item->getDesc(), true));
    card->setVisible(true);
    playPopIn(card);
    // Uses the counts from this reply, as report_ still holds those of the last poll.
    showBoxCount(boxes);
    reshGiftList();
}

void ShijieBoosScene::showBoxCount(const worldboss::Boxes& boxes) {
    setText(boxPanel_, "Text_1_3_0_2_0", format("%d/%d", boxes.opened, boxes.earned));
    // At 2/5 the button works; at 5/5, and at 0/0 for a player who earned none, it does not.
    widget<Button>(boxPanel_, OpenButton)->setEnabled(boxes.opened < boxes.earned);
}

void ShijieBoosScene::reshGiftList() {
    Node* list = widget(boxPanel_, "ListView_1_987");
    list->removeAllChildren();
    // Rebuilt from the whole log rather than extended, so repeated calls do not double the rows.
    for (const GiveInfo& gift : worldboss::giftLog()) list->addChild(giftRow(gift));
    setShown(boxPanel_, "NoGifts", list->getChildrenCount() == 0);
}
