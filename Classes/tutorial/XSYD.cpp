// The tutorial's queue, and how each kind of step is shown.
#include "tutorial/XSYD.h"

#include <algorithm>
#include <array>
#include <utility>

#include "battle/Talk.h"
#include "data/HeroCards.h"
#include "engine/ui/Input.h"
#include "framework/Clicks.h"
#include "framework/SaveBatch.h"
#include "framework/StoredKey.h"
#include "framework/ToastLayer.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"
#include "tutorial/Cover.h"

namespace {

constexpr Size WholeScreen{1048, 666};
constexpr Size HandsOnGap{72, 44};

/// Where a speaker slides in from and comes to stand, and where the middle of the line then is.
struct TalkSide {
    Vec2 offStage;
    Vec2 onStage;
    float textX;
    float bodyScaleX;
};
constexpr TalkSide LeftSide{{-100, -20}, {120, -20}, 650, -1};
constexpr TalkSide RightSide{{1200, -20}, {940, -20}, 400, 1};

constexpr float HandScale = 0.8f;
/// Beyond these the hand would leave the screen, and points from the other side.
constexpr float LowestUprightHand = 80;
constexpr float RightmostHand = 950;

/// Null for a speaker who has no figure.
NodePtr createSpeaker(const std::string& who) {
    const std::string figure = who == cast::OldMan ? "庞统" : who == cast::Shopkeeper ? "诸葛亮" : who;
    const auto* hero = findDaoju<Daoju_Role>(figure);
    if (!hero) return nullptr;
    NodePtr body = createBodyByDaoju(hero);
    if (figure != who) widget(body, "body")->setColor({0, 0, 0});
    return body;
}

/// The widget that would keep a touch there to itself, or null.
const Widget* widgetTaking(Vec2 point) {
    for (const Widget* candidate : Director::get().input().widgetsAt(point)) {
        if (candidate->isSwallowTouches()) return candidate;
    }
    return nullptr;
}

/// Where the floating message stands, as a share of the height, and how far below that a gift popup's title keeps:
/// half the message's frame and a little.
constexpr float MessageHeight = 0.65F;
constexpr float MessageHalfHeight = 30;
/// The talk box, and the lower one that leaves room for a gift popup above it.
constexpr float TalkBoxHeight = 170;
constexpr float LowTalkBoxHeight = 140;
constexpr float TalkBoxPadding = 30;
/// How far the gift popup's title plaque stands out above its ground.
constexpr float GiftTitleOverhang = 30;

Action bobbing() {
    return act::forever(act::sequence({act::moveBy(0.3f, {0, 10}), act::moveBy(0.4f, {0, -10}), act::delay(2)}));
}

}  // namespace

NodePtr XSYD::createTalk(const TalkLine& line, std::function<void()> onTap) {
    const auto overlay = create<XSYD>();
    const auto say = line.isOnTheLeft() ? step::left : step::right;
    overlay->addItem(say(line.speaker, line.text).then(std::move(onTap)));
    overlay->doNext();
    return overlay;
}

XSYD* XSYD::addTo(Node& parent, int layer) {
    XSYD* overlay = parent.addChild(create<XSYD>(), layer);
    overlay->setTag(layer);
    return overlay;
}

bool XSYD::init() {
    Node* layout = addChild(loadLayout("xsyd/Layer.csb"));
    playClip(*layout, "animation0", Playback::Loop);
    hand_ = widget(layout, "teacherclick_5");
    circle_ = widget(layout, "quan_1");
    spotlight_ = widget(layout, "Image_3");
    hint_ = widget<Text>(layout, "Text_3");
    talkPanel_ = widget(layout, "Panel_2");
    skipButton_ = onClick(layout, "Button_2", [this] { skip(); });
    tapArea_ = widget<Widget>(layout, "Button_1_3");
    tapArea_->setTouchListener([this](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) doNext();
    });
    blockers_ = widget(layout, "Blockers");
    for (const NodePtr& blocker : blockers_->getChildren()) addBlocker(&dynamic_cast<Widget&>(*blocker));
    hideStep();
    return true;
}

Widget* XSYD::addBlocker(Widget* blocker) {
    // Judged as the finger comes down too: by the time it lifts, the tap area may have brought on the next step.
    blocker->setTouchListener([this](const Touch& touch) {
        if (touch.phase == TouchPhase::Began) beganOnRestOfButton_ = isOnRestOfButton(touch.position);
        if (touch.phase == TouchPhase::Ended && beganOnRestOfButton_ && isOnRestOfButton(touch.position)) doNext();
    });
    return blocker;
}

void XSYD::keepFree(const Rect& area) {
    freeAreas_.push_back(area);
    blockAround({}, {});
}

void XSYD::addItem(YDItem item) {
    itemList_.push_back(std::move(item));
}

void XSYD::addItems(std::vector<YDItem> items) {
    for (YDItem& item : items) addItem(std::move(item));
}

void XSYD::doNext() {
    const SaveBatch together;
    hideStep();
    giftPopup_.remove();
    // Before the callback, so that one which hides the overlay keeps the next step out of sight.
    setVisible(!itemList_.empty());
    if (const auto callback = std::exchange(onDismiss_, {}); callback && !isOver(nowID_)) callback();
    if (itemList_.empty()) return;

    const YDItem item = std::move(itemList_.front());
    itemList_.pop_front();
    onDismiss_ = item.fun;
    nowID_ = item.id;
    if (item.isHandsOn) blockAround(item.clickPos, HandsOnGap);
    if (item.type == YDItem::Talk) showTalk(item.fx == YDItem::Left, item.who, item.context);
    if (item.type == YDItem::Click) setClick(item.clickPos, item.clickSize, item.context);
    if (item.type == YDItem::Gift) showGives(item);
}

void XSYD::hideStep() {
    // A hand that is still on its way must not arrive during the next step.
    hand_->stopAllActions();
    for (Node* part : {hand_, circle_, spotlight_, talkPanel_}) part->setVisible(false);
    hint_->setVisible(false);
    hint_->setString("");
    blockAround({}, {});
}

void XSYD::blockAround(Vec2 point, Size gap) {
    // Well beyond the design's rectangle, for a window of another shape.
    const Rect area{{-DesignSize.width, -DesignSize.height}, {3 * DesignSize.width, 3 * DesignSize.height}};
    std::vector<Rect> gaps = freeAreas_;
    if (gap.width > 0 && gap.height > 0) gaps.push_back({point - gap.center(), gap});
    const std::vector<Rect> cover = coverAround(area, gaps);
    while (blockers_->getChildren().size() < cover.size()) {
        Widget* blocker = addBlocker(blockers_->addChild(create<Layout>()));
        blocker->setTouchEnabled(true);
        blocker->setAnchorPoint({0, 0});
    }
    for (std::size_t index = 0; const NodePtr& blocker : blockers_->getChildren()) {
        blocker->setVisible(index < cover.size());
        if (index < cover.size()) {
            blocker->setPosition(cover[index].origin);
            blocker->setContentSize(cover[index].size);
        }
        ++index;
    }
}

bool XSYD::isOnRestOfButton(Vec2 touch) {
    if (!hand_->isVisible() || tapArea_->hitTest(touch)) return false;
    blockers_->setVisible(false);
    const Widget* button = widgetTaking(tapArea_->getPosition());
    const bool isOnIt = button && button->hasListener() && button == widgetTaking(touch);
    blockers_->setVisible(true);
    return isOnIt;
}

void XSYD::skip() {
    if (!skipKey_.empty()) StoredKey<bool>(skipKey_).set(true);
    isSkip_ = true;
    doNext();
}

bool XSYD::isOver(int id) const {
    return id > 0 && StoredKey<bool>(format("XSYD_%d", id + baseID_)).get();
}

void XSYD::showTalk(bool onTheLeft, const std::string& who, const std::string& line) {
    tapArea_->setContentSize(WholeScreen);
    tapArea_->setPosition(DesignSize.center());
    if (isSkip_) return doNext();

    const TalkSide& side = onTheLeft ? LeftSide : RightSide;
    talkPanel_->setVisible(true);
    setShown(talkPanel_, "Button_1_3_0", true);

    // A gift that the step before gave stays in view, above a lower box.
    auto* box = widget(talkPanel_, "Image_1");
    const float boxHeight = giftPopup_ ? LowTalkBoxHeight : TalkBoxHeight;
    box->setContentSize({box->getContentSize().width, boxHeight});
    auto* text = widget<Text>(box, "Text_111");
    text->setContentSize({text->getContentSize().width, boxHeight - TalkBoxPadding});
    text->setPositionY(boxHeight / 2);
    text->setString(line);
    text->setPositionX(side.textX);
    text->stopAllActions();
    text->setOpacity(0);
    text->runAction(act::fadeIn(0.3f));

    Node* holder = widget(talkPanel_, "Node_1");
    holder->removeAllChildren();
    if (Node* body = holder->addChild(createSpeaker(who))) body->setScaleX(side.bodyScaleX);
    const std::pair speaker{who, onTheLeft};
    if (std::exchange(lastSpeaker_, speaker) == speaker) return;
    holder->stopAllActions();
    holder->setPosition(side.offStage);
    holder->runAction(act::moveTo(0.13f, side.onStage));
}

void XSYD::setClick(Vec2 point, Size size, const std::string& hint) {
    if (isSkip_) return doNext();
    spotlight_->setVisible(true);
    hand_->setVisible(true);
    hint_->setString(hint);
    setClickPos(point, {std::max(size.width, step::SmallestTapArea.width),
                        std::max(size.height, step::SmallestTapArea.height)});
    if (point.x < 800) skipButton_->setPositionX(point.x < 200 ? 968 : 80);
}

void XSYD::setClickPos(Vec2 point, Size size) {
    lastSpeaker_.reset();
    tapArea_->setContentSize(size);
    tapArea_->setPosition(point);
    spotlight_->setPosition(point);

    const auto arrive = [this, point] {
        circle_->setVisible(true);
        circle_->setPosition(point);
        showHint(point);
    };
    hand_->setScale(point.x > RightmostHand ? -HandScale : HandScale,
                    point.y < LowestUprightHand ? -HandScale : HandScale);
    hand_->runAction(act::sequence({act::moveTo(0.5f, point), act::call(arrive)}));
    hand_->runAction(act::sequence({act::rotateTo(0.3f, 0), bobbing()}));
}

void XSYD::showHint(Vec2 point) {
    constexpr Size Padding{32, 18};
    constexpr float Gap = 30 + Padding.width / 2;
    // At the bottom edge it goes above the hand, or it would be cut off and hide the bar that it explains.
    const float rise = point.y < LowestUprightHand ? 100 : 0;
    const bool toTheRight = point.x < DesignSize.center().x;
    hint_->setVisible(!hint_->getString().empty());
    hint_->setAnchorPoint({toTheRight ? 0.f : 1.f, 0.5f});
    hint_->setPosition(point + Vec2{toTheRight ? Gap : -Gap, rise});

    const Size size = hint_->getContentSize();
    Node* ground = widget(hint_, "HintGround");
    ground->setContentSize({size.width + Padding.width, size.height + Padding.height});
    ground->setPosition(size.center());
}

void XSYD::showGives(const YDItem& item) {
    lastSpeaker_.reset();
    const bool grant = !item.isGranted && !isOver(item.id + baseID_);
    keepGiftPopup(GiveTool::showGive(GiveTool::getGivesByStrAndCount(item.context), {}, false, grant));
}

void XSYD::reward(std::string_view gives) {
    keepGiftPopup(GiveTool::showGive(GiveTool::getGivesByStrAndCount(gives)));
}

void XSYD::keepGiftPopup(const NodePtr& popup) {
    giftPopup_ = popup.get();
    waitForDialog(*popup);
    // Most gifts come with a floating message, which would cover the title; below the popup a line may be spoken.
    const Node* ground = widget(popup, "Image_1");
    const float titleTop = ground->getBoundingBox().top() + GiftTitleOverhang;
    const float highestTitle = MessageHeight * Director::get().getWinSize().height - MessageHalfHeight;
    if (titleTop > highestTitle) popup->setPositionY(popup->getPositionY() - (titleTop - highestTitle));
}

void XSYD::waitForDialog(Node& popup) {
    // A refusal shown just before the gift, as when a lesson's step fails for want of materials, comes first: the gift
    // waits beneath it, out of sight, until it is closed.
    std::weak_ptr<Node> dialog;
    if (!popup.getParent()) return;
    for (const NodePtr& child : popup.getParent()->getChildren()) {
        if (dynamic_cast<const ToastLayer*>(child.get())) dialog = child;
    }
    if (dialog.expired()) return;
    popup.setVisible(false);
    popup.schedule("waitForDialog", 0, [&popup, dialog] {
        const NodePtr standing = dialog.lock();
        if (standing && standing->getParent()) return;
        popup.setVisible(true);
        popup.unschedule("waitForDialog");
    });
}
