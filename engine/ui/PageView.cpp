/*
 * Holds the pages in an inner container whose x decides which one shows. Every change of page goes
 * through turnTo, which clamps the index, stops a running slide and returns the resting place; the
 * caller then either jumps there or glides.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Action.h"

namespace engine {

bool PageView::init() {
    const auto inner = create<InnerContainer>();
    inner_ = inner.get();
    holdChildrenIn(inner);
    inner_->childrenChanged = [this] { arrangePages(); };
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void PageView::setContentSize(Size size) {
    Layout::setContentSize(size);
    arrangePages();
    // A new width moves the resting place of each page but the first, so the current one is set
    // again.
    setCurrentPageIndex(page_);
}

void PageView::onTouch(const Touch& touch) {
    constexpr float ShareThatTurns = 0.125f;
    // A drag that began before the game switched touches off is still reported.
    if (touch.phase == TouchPhase::Began || !isTouchEnabled()) return;
    const float width = getContentSize().width;
    const float dragged = convertToNodeSpace(touch.position).x - convertToNodeSpace(touch.start).x;
    if (touch.phase == TouchPhase::Moved) {
        const float leftmost = -width * static_cast<float>(std::max(getChildrenCount() - 1, 0));
        // `dragged` counts from the start of the touch, hence it is added to the resting place,
        // not to the container's position. With three pages 100 wide, page 1 and a drag of -30, x
        // becomes -130, within -200 and 0.
        inner_->setPositionX(std::clamp(turnTo(page_).x + dragged, leftmost, 0.f));
    } else if (std::abs(dragged) > width * ShareThatTurns) {
        // In a view 100 wide a drag of 13 turns and one of 12 slides back. Beyond either end
        // turnTo clamps, so the same page returns.
        scrollToPage(dragged < 0 ? page_ + 1 : page_ - 1);
    } else {
        scrollToPage(page_);
    }
}

void PageView::arrangePages() {
    Vec2 corner;
    for (const NodePtr& page : getChildren()) {
        // Shifts by the bounding box, not the position, so the anchor point doesn't matter and a
        // second run moves nothing.
        page->setPosition(page->getPosition() + corner - page->getBoundingBox().origin);
        corner.x += getContentSize().width;
    }
}

/// Makes the page current and returns where the inner container must go to show it.
Vec2 PageView::turnTo(int page) {
    // The max comes last: without pages the min gives -1, and the index must still be 0.
    page_ = std::max(std::min(page, getChildrenCount() - 1), 0);
    inner_->stopAllActions();
    return {-getContentSize().width * static_cast<float>(page_), 0};
}

void PageView::setCurrentPageIndex(int page) {
    inner_->setPosition(turnTo(page));
}

void PageView::scrollToPage(int page) {
    inner_->runAction(act::moveTo(0.3f, turnTo(page), Ease::SineOut));
}

}  // namespace engine
