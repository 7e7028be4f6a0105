/*
 * Tests points against a widget and passes each touch on in a fixed order: the widget's own
 * response, the touch listener, then the click listener.
 */
#include "engine/ui/Widget.h"

namespace engine {

bool Widget::hitTest(Vec2 point) const {
    const Transform transform = getWorldTransform();
    // A widget scaled to nothing has no inverse transform, so it is never hit.
    return transform.determinant() != 0 && Rect{{}, getContentSize()}.contains(transform.applyInverse(point));
}

void Widget::handleTouch(const Touch& touch) {
    pressed_ = touch.phase == TouchPhase::Began || (touch.phase == TouchPhase::Moved && hitTest(touch.position));
    // Settled first, so a listener that disables the widget doesn't cancel this click.
    const bool clicks = touch.phase == TouchPhase::Ended && enabled_;
    onTouch(touch);
    // Copies, because a listener may replace itself.
    if (const TouchListener listener = touchListener_) listener(touch);
    if (!clicks) return;
    if (const ClickListener listener = clickListener_) listener();
}

}  // namespace engine
