/*
 * Flips the tick when a touch ends, then tells the listener the new state.
 */
#include "engine/ui/CheckBox.h"

namespace engine {

void CheckBox::onTouch(const Touch& touch) {
    if (touch.phase != TouchPhase::Ended || !isEnabled()) return;
    selected_ = !selected_;
    // A copy, so that a listener that replaces itself is not destroyed while it runs.
    if (const auto listener = toggleListener_) listener(selected_);
}

void CheckBox::draw(Canvas& canvas, const Brush& brush) {
    Brush face = brush;
    face.grey = brush.grey || looksDisabled();
    drawPicture(canvas, face, getPicture());
    if (selected_) drawPicture(canvas, face, mark_);
}

}  // namespace engine
