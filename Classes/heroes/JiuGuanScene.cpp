/*
 * Takes the payment for a summon, draws from the hero pool and deals the result as an animated
 * card into a row of five. A button leads to summon, which pays, then to useZhaoHuan, which counts
 * and draws, and on to addCard, which hands over to dealFragments or dealHero. cardCount_ decides
 * the slot. canSummon_ makes summon refuse while the fifth card is under way: addCard clears it,
 * and that card's own deal or clearCard sets it again. init must fill heroPool_ before a summon
 * can go through.
 */
#include "heroes/JiuGuanScene.h"

#include <utility>

#include "data/HeroCards.h"
#include "data/Role2.h"
#include "framework/Counters.h"
#include "framework/SaveBatch.h"
#include "framework/Sound.h"
#include "framework/Text.h"
#include "heroes/HeroWidgets.h"
#include "heroes/Summon.h"
#include "items/CIcon.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "items/Inventory.h"

namespace {

// One summon button. `token` decides which draw is made, `currency` and `price` what is paid, so
// the last offer can take ingots for the draw of the high token.
struct Offer {
    const char* button;
    const char* ownedText;
    const char* token;  ///< Whose draw it is.
    const char* currency;
    int price;
};

constexpr Offer Offers[] = {
    {"Button_36", "Text_10001", item::LowSummonToken, item::LowSummonToken, 1},
    {"Button_36_0", "Text_10002", item::MiddleSummonToken, item::MiddleSummonToken, 1},
    {"Button_36_1", "Text_10003", item::HighSummonToken, item::HighSummonToken, 1},
    {"Button_36_1_0", "Text_10004", item::HighSummonToken, item::Ingots, IngotSummonPrice},
};

constexpr int RowLength = 5;
constexpr int LastSlot = RowLength - 1;
constexpr int SlotPitch = 200;
constexpr Vec2 DealFrom{524, 0};
/// The tag and z-order of a hero's description.
constexpr int DescriptionLayer = 99;
/// A hero of quality S is presented before its card goes on.
constexpr int ShowcasedLabel = 3;

// Slot 0 lies at 120, slot 4 at 120 + 200 * 4 = 920.
int slotX(int slot) {
    return 120 + SlotPitch * slot;
}

/// What flips and plays the card's clips.
Node* leafOf(Node& card) {
    return widget(&card, "Panel_4");
}

NodePtr createHeroCard(const Role2& hero, int placeInRow) {
    NodePtr card = loadLayout("jiuguan/Card.csb");
    widget(card, "Node_1")->addChild(createBodyByDaoju(hero.getDaoju()))->setScale(0.7f);
    setPicture(card, "Image_3", format("jiuguan/ka%d.png", hero.getLabel()));
    setPicture(card, "Image_2009", qualityBadge(hero.getLabel()));
    setText(card, "Text_1", hero.getName());
    setText(card, "Text_1_0", format("将魂x%d", placeInRow));
    return card;
}

}  // namespace

bool JiuGuanScene::init() {
    CScene::init();
    rootNode_ = addChild(loadLayout("jiuguan/JiuGuanScene.csb"));
    cards_ = widget(rootNode_, "PageView_2");
    showHelpWhileHeld(rootNode_, "Button_14");
    for (const Offer& offer : Offers) {
        onClick(rootNode_, offer.button, [this, offer] { summon(offer.token, offer.currency, offer.price); });
    }
    widget<Widget>(rootNode_, "Button_43")->setClickListener([this] {
        playSound("sound/click.mp3");
        closeDescription();
    });
    onClick(rootNode_, "Button_240", [] { GoToScene(scene::MainCity); });
    onClick(rootNode_, "Button_2SM", [] { GoToScene(scene::MysteryShop); });

    heroPool_ = summonPool();
    showPool();
    // Writes the owned counts before the first frame. From then on the scheduled update renews
    // them, so nothing that spends or grants has to refresh them.
    update(0);
    scheduleUpdate();
    return true;
}

void JiuGuanScene::update(float /*seconds*/) {
    for (const Offer& offer : Offers) setText(rootNode_, offer.ownedText, getDaojuCountByNmme(offer.currency));
}

void JiuGuanScene::showPool() {
    std::string text = "当前武将池:";
    for (const Daoju* hero : heroPool_) text += " " + hero->getName();
    setText(rootNode_, "Text_48_2_0_01", text);
}

void JiuGuanScene::summon(const char* token, const char* currency, int price) {
    closeDescription();
    if (!canSummon_) return;
    // Checked before the payment, so that an empty pool costs nothing.
    if (heroPool_.empty()) {
        showMessage("暂无可召唤的武将", 1);
        return;
    }
    // Lives to the end of the method and so spans both the payment and the granting of the result.
    const SaveBatch together;
    if (deleteDaojuByName(currency, price)) useZhaoHuan(getDaojuByName(token));
}

void JiuGuanScene::useZhaoHuan(const Daoju* token) {
    if (heroPool_.empty()) return;
    addCountByKey(SummonsMade, 1);
    const bool isHero = token->getName() != item::LowSummonToken;
    // The first draw with another token after a low one starts a fresh row. The other way round
    // the row goes on: after two hero cards, a low token deals into slot 2.
    if (isHero && !lastWasHero_) clearCard();
    lastWasHero_ = isHero;

    const Summon result = drawSummon(token->getName(), heroPool_);
    addCard(result.name, result.value);
}

void JiuGuanScene::clearCard() {
    cardCount_ = 0;
    // Removing the cards also ends the animation that would have allowed summoning again, so it
    // has to be allowed here.
    canSummon_ = true;
    cards_->removeAllChildren();
}

void JiuGuanScene::addCard(const std::string& name, int value, std::function<void()> onDone) {
    closeDescription();
    setShown(rootNode_, "Panel_11", true);
    // With three cards dealt the next gets slot 3. With five, 5 % 5 = 0, so the full row is
    // cleared and the count starts again at 1.
    const int slot = cardCount_ % RowLength;
    if (slot == 0) clearCard();
    ++cardCount_;

    const Action whenDone = act::call([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
    if (contains(name, itemtype::Fragment)) {
        dealFragments(name, value, slot, whenDone);
    } else if (const Role2* hero = doGetRole(name, value)) {
        dealHero(*hero, slot, whenDone);
    } else {
        // No card was dealt that could set canSummon_ again, so this returns before it is cleared.
        // The callback still runs.
        return runAction(whenDone);
    }
    // Only the fifth card blocks the next summon. The block ends when a fragment card has reached
    // its slot, or when a hero card sets off for it.
    if (slot == LastSlot) canSummon_ = false;
}

void JiuGuanScene::dealFragments(const std::string& name, int count, int slot, const Action& whenDone) {
    const Daoju* fragment = addDaojuByName(name, count);
    CIcon* card = cards_->addChild(fragment->getIcon2(count, fragment->getDesc(), true));
    card->getNameText()->setString(format("%sx%d", name.c_str(), count));
    card->setPosition(DealFrom);
    card->setScale(0);

    // A card in slots 0 to 3 leaves the flag as it is. Otherwise the fourth card, landing late,
    // would allow a summon while the fifth is still on its way.
    const Action reopen = act::call([this, slot] { canSummon_ = canSummon_ || slot == LastSlot; });
    // The card rises for 0.5 s and moves for another 0.5 s, so reopen and whenDone run after 1 s.
    // The shrinking goes on for half a second more.
    card->runAction(act::sequence({
        act::together({act::moveTo(0.3f, {524, 340}), act::scaleTo(0.5f, 1.2f)}),
        act::together({act::scaleTo(1, 1), act::sequence({act::moveTo(0.5f, {slotX(slot), 330}), reopen, whenDone})}),
    }));
}

void JiuGuanScene::dealHero(const Role2& hero, int slot, const Action& whenDone) {
    Node* card = cards_->addChild(createHeroCard(hero, cardCount_));
    // The hero is captured by reference and must outlive the card.
    onClick(card, "Button_1", [this, &hero, slot] { describe(hero, slot); });
    card->setPosition(DealFrom);
    card->runAction(act::moveTo(0.3f, {524, 310}));

    // The showcase hangs on the scene, and may outlive the card.
    const auto goOn = [this, dealt = NodeRef<>(card), slot, whenDone] {
        // If the card has been swept away meanwhile, there is nothing to move, and clearCard has
        // already allowed summoning.
        if (dealt) sendToSlot(*dealt.get(), slot, whenDone);
    };
    // Runs when the turning clip ends. A hero with label 3 is presented first and the card waits
    // for goOn; others move on directly.
    const auto whenTurned = [&hero, goOn] { hero.getLabel() == ShowcasedLabel ? presentNewHero(hero, goOn) : goOn(); };

    Node* leaf = leafOf(*card);
    playClip(*leaf, "putOff", Playback::Loop);
    leaf->setScale(0);
    leaf->runAction(act::sequence({
        act::scaleTo(0.5f, 0.75f),
        act::call([leaf, whenTurned] { playClip(*leaf, "turnCard", Playback::Once, whenTurned); }),
        act::scaleTo(1, 0.83f),
    }));
}

void JiuGuanScene::sendToSlot(Node& card, int slot, const Action& whenDone) {
    playClip(*leafOf(card), "open", Playback::Loop);
    // Ends the move to the middle, which would otherwise compete with the next one for the
    // position. The leaf's scaling is an action of another node and goes on.
    card.stopAllActions();
    card.runAction(
        act::sequence({act::together({act::moveTo(0.5f, {slotX(slot), 320}), act::scaleTo(0.5f, 0.8f)}), whenDone}));
    if (slot == LastSlot) canSummon_ = true;
}

void JiuGuanScene::describe(const Role2& hero, int slot) {
    constexpr int HalfPanelWidth = 160;
    // The panel opens to the right of slots 0 to 2 and to the left of the others: slot 2 gives 400
    // + 140 = 540, slot 3 gives 600 - 300 = 300.
    const int leftEdge = SlotPitch * slot + (slot <= 2 ? 140 : -300);
    closeDescription();
    Node* panel = addChild(hero.getDaoju()->getDescPan(hero.getLabel()), DescriptionLayer);
    panel->setTag(DescriptionLayer);
    panel->setPosition({leftEdge + HalfPanelWidth, 320});
}

void JiuGuanScene::closeDescription() {
    removeChildByTag(DescriptionLayer);
}
