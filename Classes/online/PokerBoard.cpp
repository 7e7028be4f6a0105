/*
 * Plays a card draw whose result is fixed before it starts. setReward fills the cards and notes
 * the winning one; shuffle turns them down and deals them to new places, and resetClick then opens
 * the board to a pick. The pick grants the prize, swaps the winning card into the touched place
 * and starts the reveal, after which allowClose leads to close. Timers and card actions run side
 * by side, so the time constants must keep their order.
 */
#include "online/PokerBoard.h"

#include <algorithm>
#include <utility>

#include "engine/anim/ParticleSystem.h"
#include "engine/base/Random.h"
#include "items/Daoju.h"
#include "items/DaojuTool.h"
#include "items/Inventory.h"

namespace {

constexpr int BoardZOrder = 9999;
constexpr char ItemPicture[] = "gold_shop_1_4";
constexpr char Caption[] = "Text_1";
constexpr float PictureSide = 80;

constexpr float CardScale = 0.75f;
constexpr float WonCardScale = 1.2f;
constexpr Vec2 WonCardPlace{526, 320};

// In seconds. The first group counts from the start, the second from the pick.
constexpr float FlipTime = 0.3f;
constexpr float Stagger = 0.05f;
constexpr float GatherAt = 0.65f;
constexpr float MoveTime = 0.2f;

constexpr float RevealAt = 1;
constexpr float WonCardReturnsAt = 1.5f;
constexpr float ClosableAt = 1.65f;

/// How long the automatic board waits before it starts and closes, and from its start to its pick.
constexpr float AutoPause = 0.5f;
// Must lie after the cards have settled, at 0.65 + 3 * 0.2 = 1.25 seconds. An earlier automatic
// pick would find canClick_ false and do nothing, and the board would never close.
constexpr float AutoPickAt = 1.5f;

Action after(float seconds, std::vector<Action> steps) {
    steps.insert(steps.begin(), act::delay(seconds));
    return act::sequence(std::move(steps));
}

Action showSide(Button* card, bool faceUp) {
    return act::call([card, faceUp] {
        const char* picture = faceUp ? "card.png" : "cardOff.png";
        card->loadTextures(picture, picture, picture);
        setShown(card, ItemPicture, faceUp);
        setShown(card, Caption, faceUp);
    });
}

/// The side changes while the card is edge-on, and comes out unmirrored.
Action turnOver(Button* card, bool faceUp) {
    return act::sequence({act::flip(FlipTime / 2, 0, 90), showSide(card, faceUp), act::flip(FlipTime / 2, -90, 0)});
}

Action spinTo(Vec2 place, float scale) {
    return act::together({act::flip(FlipTime, 360, 0), act::moveTo(FlipTime, place), act::scaleTo(FlipTime, scale)});
}

void showReward(Button* card, const GiveInfo& reward) {
    const Daoju* item = getDaojuByName(reward.name);
    setText(card, Caption, format("%s X%d", item->getName().c_str(), reward.count));
    auto* picture = widget<Sprite>(card, ItemPicture);
    picture->loadTexture(item->getFile());
    const Size size = picture->getContentSize();
    // Brings the longer side to 80: a picture of 160 by 100 is scaled by 0.5. The 1 keeps an empty
    // picture from dividing by zero.
    picture->setScale(PictureSide / std::max({size.width, size.height, 1.f}));
}

void addSparks(Node* card) {
    auto* sparks = card->addChild(create<engine::ParticleSystem>("jiuguan/kaibaoxiang.plist"), 100);
    sparks->setPosition({110, 200});
    sparks->setScale(0.5f);
    sparks->setAutoRemoveOnFinish(true);
}

}  // namespace

bool PokerBoard::init() {
    Node* layout = addChild(loadLayout("poker.csb"));
    for (int index = 0; index < CardCount; ++index) {
        cards_[index] = widget<Button>(layout, format("Button_1_%d", index));
    }
    backdrop_ = widget(layout, "Sprite_1");
    mainButton_ = widget<Button>(layout, "Button_18_0");
    setLocalZOrder(BoardZOrder);
    return true;
}

void PokerBoard::setReward(const std::vector<GiveInfo>& rewards, int grantIndex, bool autoFlip) {
    for (int index = 0; index < CardCount; ++index) showReward(cards_[index], rewards.at(index));
    // Card and prize come from the same index, so the card revealed matches what is granted. An
    // index outside 0 to 4 throws std::out_of_range.
    wonCard_ = cards_.at(grantIndex);
    prize_ = rewards.at(grantIndex);
    autoFlip_ = autoFlip;
    if (autoFlip) {
        scheduleOnce("start", AutoPause, [this] { shuffle(); });
    } else {
        mainButton_->setClickListener([this] { shuffle(); });
    }
}

PokerBoard* PokerBoard::setIsNoAutoRemove() {
    autoRemove_ = false;
    return this;
}

void PokerBoard::shuffle() {
    mainButton_->setEnabled(false);
    std::vector<Vec2> freePlaces;
    // Read before any card moves, as these are the places that the shuffle deals out again.
    for (const Button* card : cards_) freePlaces.push_back(card->getPosition());
    const Vec2 middle = freePlaces[CardCount / 2];

    float turnsAt = 0;
    for (Button* card : cards_) {
        // Draws among the places still free, five for the first card and one for the last, so no
        // two cards share a place. The erase below has to wait until the moves have read *place.
        const auto place = freePlaces.begin() + engine::randomBelow(static_cast<int>(freePlaces.size()));
        card->runAction(after(turnsAt, {turnOver(card, false)}));
        card->runAction(after(GatherAt, {act::moveTo(MoveTime, middle), act::delay(MoveTime),
                                         act::moveTo(MoveTime, *place), act::call([this] { resetClick(); })}));
        if (!autoFlip_) card->setClickListener([this, card] { pick(card); });
        freePlaces.erase(place);
        turnsAt += Stagger;
    }
    if (autoFlip_) scheduleOnce("pick", AutoPickAt, [this] { pick(cards_.front()); });
}

void PokerBoard::resetClick() {
    canClick_ = true;
    setText(this, "Hint", "请翻开一张牌");
}

void PokerBoard::pick(Button* touched) {
    // Ignores touches before the cards have settled and every touch after the first, so the prize
    // is granted once.
    if (!std::exchange(canClick_, false)) return;
    addDaojuByName(prize_.name, prize_.count);
    setText(this, "Hint", format("获得%s X%d", prize_.name.c_str(), prize_.count));

    const Vec2 touchedPlace = touched->getPosition();
    // Both cards lie face down, so the swap shows no change of picture. If the winning card itself
    // was touched, it stays where it is.
    touched->setPosition(wonCard_->getPosition());
    wonCard_->setPosition(touchedPlace);
    for (Button* card : cards_) {
        if (card != wonCard_) card->runAction(after(RevealAt, {turnOver(card, true)}));
    }
    presentWonCard();
    scheduleOnce("allowClose", ClosableAt, [this] { allowClose(); });
}

void PokerBoard::presentWonCard() {
    wonCard_->setLocalZOrder(2);
    wonCard_->runAction(spinTo(WonCardPlace, WonCardScale));
    wonCard_->runAction(after(FlipTime / 2, {showSide(wonCard_, true)}));
    // The place to return to is read now, while the card still lies where the player touched, and
    // not when the delay ends.
    wonCard_->runAction(after(WonCardReturnsAt, {spinTo(wonCard_->getPosition(), CardScale)}));
    backdrop_->setVisible(true);
    backdrop_->runAction(after(WonCardReturnsAt, {act::hide()}));
    addSparks(wonCard_);
}

void PokerBoard::allowClose() {
    mainButton_->setEnabled(true);
    mainButton_->setTitleText("确定");
    if (autoFlip_) {
        scheduleOnce("close", AutoPause, [this] { close(); });
    } else {
        onClick(mainButton_, [this] { close(); });
    }
}

void PokerBoard::close() {
    mainButton_->setEnabled(false);
    // Runs before the removal, which may destroy the board and the callback with it. The disabled
    // button keeps a board that stays from running it twice.
    if (callBack_) callBack_();
    if (autoRemove_) removeFromParent();
}
