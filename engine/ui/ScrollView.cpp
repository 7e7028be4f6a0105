/*
 * Moves an inner container behind a clipped view. During a drag onTouch moves it and sums up the
 * motion, from which update works out a velocity frame by frame; after the release update spends
 * that velocity and then unschedules itself. Positions run from lowestPosition to 0 on each axis,
 * and withinBounds keeps them there. Jumps, glides and the wheel go through
 * setInnerContainerPosition, which first ends whatever motion is under way.
 */
#include "engine/ui/ScrollView.h"

#include <utility>

#include "engine/scene/Action.h"

namespace engine {
namespace {

constexpr float Friction = 0.93f;  ///< The share of its speed that a flung view keeps from frame to frame.
constexpr float RestingSpeed = 0.4f;

}  // namespace

bool ScrollView::init() {
    const auto inner = create<InnerContainer>();
    inner_ = inner.get();
    holdChildrenIn(inner);
    inner_->childrenChanged = [this] { arrangeItems(); };
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentSize(Size size) {
    // Measured before the resize, because lowestPosition depends on the view. With a view 100
    // high, an inner height of 300 and y at -150, the distance is 50; a view of 120 then puts y at
    // -130, and the same top line stays in view.
    const float fromTop = inner_->getPositionY() - lowestPosition().y;
    Layout::setContentSize(size);
    inner_->setPositionY(lowestPosition().y + fromTop);
    // Passes the size once asked for, not the present one, so a container stretched to fill a
    // large view shrinks again with it.
    resizeInnerContainer(wantedInnerSize_);
    arrangeItems();
}

void ScrollView::setInnerContainerSize(Size size) {
    resizeInnerContainer(size);
    jumpToTop();
}

void ScrollView::resizeInnerContainer(Size size) {
    const float fromTop = inner_->getPositionY() - lowestPosition().y;
    const Size view = getContentSize();
    wantedInnerSize_ = size;
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    inner_->setPosition(withinBounds({inner_->getPositionX(), lowestPosition().y + fromTop}));
}

Vec2 ScrollView::lowestPosition() const {
    const Size view = getContentSize();
    const Size inner = getInnerContainerSize();
    return {view.width - inner.width, view.height - inner.height};
}

Vec2 ScrollView::withinBounds(Vec2 position) const {
    const Vec2 lowest = lowestPosition();
    return {std::min(std::max(position.x, lowest.x), 0.f), std::min(std::max(position.y, lowest.y), 0.f)};
}

Vec2 ScrollView::alongDirection(Vec2 motion) const {
    return direction_ == Direction::Vertical ? Vec2{0, motion.y} : Vec2{motion.x, 0};
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // Without these two steps a fling or glide would carry the container off again in the next
    // frame.
    velocity_ = {};
    inner_->stopAllActions();
    inner_->setPosition(withinBounds(position));
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition({0, lowestPosition().y});
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition({});
}

void ScrollView::scrollTo(Vec2 position, float seconds) {
    // Setting the present position is a way to stop the fling and any earlier glide before the new
    // one starts.
    setInnerContainerPosition(inner_->getPosition());
    inner_->runAction(act::moveTo(seconds, withinBounds(position), Ease::SineOut));
}

void ScrollView::reveal(const Node& node) {
    const Rect world = node.getWorldBounds();
    const Vec2 a = convertToNodeSpace(world.origin);
    const Vec2 b = convertToNodeSpace({world.right(), world.top()});
    // The smallest shift that brings the span p to q into the view. For a view of 100, -20 to 30
    // gives 20, 90 to 130 gives -30, and a span inside gives 0. If it sticks out at both ends, the
    // lower end wins.
    const auto shift = [](float p, float q, float view) {
        return std::min(p, q) < 0 ? -std::min(p, q) : std::min(view - std::max(p, q), 0.f);
    };
    const Vec2 motion{shift(a.x, b.x, getContentSize().width), shift(a.y, b.y, getContentSize().height)};
    if (alongDirection(motion) != Vec2{}) setInnerContainerPosition(inner_->getPosition() + alongDirection(motion));
}

bool ScrollView::scrollByWheel(float distance) {
    if (alongDirection(lowestPosition()) == Vec2{}) return false;
    // The signs differ because the start of a horizontal view is at x 0, its highest value, but
    // the top of a vertical one is at the lowest y. A positive distance thus moves towards the
    // start in both.
    setInnerContainerPosition(inner_->getPosition() + alongDirection({distance, -distance}));
    return true;
}

void ScrollView::onTouch(const Touch& touch) {
    const Vec2 finger = convertToNodeSpace(touch.position);
    dragging_ = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved;
    if (touch.phase == TouchPhase::Began) {
        velocity_ = draggedThisFrame_ = {};
        scheduleUpdate();
    } else if (touch.phase == TouchPhase::Moved && alongDirection(lowestPosition()) != Vec2{}) {
        const Vec2 motion = alongDirection(finger - lastFinger_);
        // Several moves may come between two updates, so they are summed, and update takes the sum
        // and clears it.
        draggedThisFrame_ += motion;
        inner_->stopAllActions();
        inner_->setPosition(withinBounds(inner_->getPosition() + motion));
    }
    lastFinger_ = finger;
}

void ScrollView::update(float) {
    if (dragging_) {
        // Averages the old velocity with this frame's motion: a steady 10 a frame gives 5, 7.5,
        // 8.75. A finger held still adds nothing and halves it each frame, so a pause before the
        // release weakens the fling.
        velocity_ = (velocity_ + std::exchange(draggedThisFrame_, {})) * 0.5f;
    } else if (velocity_.length() > RestingSpeed) {
        inner_->setPosition(withinBounds(inner_->getPosition() + velocity_));
        // Counted in frames, not seconds: from a speed of 10 the view moves for 45 frames before
        // it falls to the resting speed.
        velocity_ = velocity_ * Friction;
    } else {
        unscheduleUpdate();
    }
}

void ScrollView::drawOverChildren(Canvas& canvas, const Brush& brush) {
    constexpr float Thickness = 4;
    constexpr Color BarColor{120, 90, 50, 130};
    if (!showsBar_ || alongDirection(lowestPosition()) == Vec2{}) return;
    const Size view = getContentSize();
    const Size inner = getInnerContainerSize();
    // The bar is to the view as the view is to the container. With a view of 100, an inner height
    // of 400 and y at -300, the bar is 25 long and starts at 75, so it touches the top.
    const Vec2 share{view.width / inner.width, view.height / inner.height};
    const Vec2 start{-inner_->getPositionX() * share.x, -inner_->getPositionY() * share.y};
    const Rect bar = direction_ == Direction::Vertical
                         ? Rect{{view.width - Thickness, start.y}, {Thickness, view.height * share.y}}
                         : Rect{{start.x, 0}, {view.width * share.x, Thickness}};
    canvas.fill(brush, bar, BarColor);
}

}  // namespace engine
