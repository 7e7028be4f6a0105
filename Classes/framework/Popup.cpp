/*
 * Builds framed messages and tooltips and animates how popups come and go. A text becomes a label,
 * wrapped if it is wide, the label is set in a frame stretched to its size, and popIn puts the
 * frame on the running scene. Messages share a counter that gives each its row and its delay, so
 * that a burst of them spreads out.
 */
#include "framework/Popup.h"

#include <algorithm>

namespace {

/// How many messages have started since one last finished; it places the next.
int nowToastCount = 0;

// Clears the listeners of the node and its whole subtree, because a closing popup stays on screen
// for another 0.3 s and could still be tapped.
void silence(Node& node) {
    if (auto* button = dynamic_cast<Widget*>(&node)) {
        button->setClickListener({});
        button->setTouchListener({});
    }
    for (const NodePtr& child : node.getChildren()) silence(*child);
}

NodePtr makeLabel(std::string_view text) {
    constexpr float WidestLine = 500;
    const auto label = create<Text>(text, 25);
    // Measured before wrapping, so a short text keeps its own width and gets a narrow frame.
    if (label->getContentSize().width > WidestLine) label->setWrapWidth(WidestLine);
    label->setAlignment(engine::Align::Center);
    return label;
}

NodePtr framed(const NodePtr& content, Size padding) {
    const auto frame = create<Sprite>("showdesc.png");
    frame->sliceInThirds();
    // The content needs its final size by now: the frame is sized from it once and doesn't follow
    // later changes.
    const Size size = content->getContentSize();
    frame->setContentSize({size.width + padding.width, size.height + padding.height});
    frame->addChild(content)->setPosition(frame->getContentSize().center());
    return frame;
}

}  // namespace

void playPopIn(Node* node) {
    node->setScale(0.98f);
    node->runAction(act::sequence({act::scaleTo(0.3f, 1.01f, Ease::BackOut), act::scaleTo(0.2f, 1, Ease::BackOut)}));
}

void closePopup(Node* popup) {
    constexpr float Seconds = 0.3f;
    silence(*popup);
    // No action runs in a paused game, and the popup would stay in the way.
    if (Director::get().isPaused()) return popup->removeFromParent();
    // The two actions run side by side and last equally long, so the fade is complete when the
    // first one removes the node.
    popup->runAction(act::sequence({act::scaleTo(Seconds, 0, Ease::BackIn), act::removeSelf()}));
    popup->runAction(act::fadeTo(Seconds, 0, Ease::QuadIn));
}

Node* showMessage(std::string_view text, float seconds) {
    constexpr int RowHeight = 35;
    const int n = nowToastCount++;
    // Messages 0 to 4 take rows 0, 1, 2, 1, 2; from 5 on the rows cycle through -2, -1, 0, 1, 2.
    // Negative rows lie below the starting height.
    const int row = n < 3 ? n : n % 5 - 2;

    Node* frame = popIn(framed(makeLabel(text), {70, 20}), nullptr, MessageLayer);
    frame->setPositionY(0.65f * DesignSize.height + static_cast<float>(RowHeight * row));
    frame->setOpacity(0);
    // The frame stays transparent through its delay, then appears at once: message 3 waits 0.3 s,
    // message 5 not at all.
    frame->runAction(act::sequence({act::delay(static_cast<float>(n % 5) * 0.1f), act::fadeIn(0), act::delay(seconds),
                                    act::fadeOut(0.5f), act::call([] { nowToastCount = 0; }), act::removeSelf()}));
    return frame;
}

NodePtr getToast(const NodePtr& content) {
    return framed(content, {40, 40});
}

NodePtr getTextToast(std::string_view text) {
    return getToast(makeLabel(text));
}

Node* showTipOver(const Node& target, std::string_view text) {
    constexpr float Gap = 6;
    Node* tip = popIn(getTextToast(text));
    // Half the tip plus the gap, so one value keeps it 6 units from both the node and the window's
    // edges. A 200 by 80 tip gives 106 by 46, and needs 92 free units to go above.
    const Vec2 half = tip->getContentSize().center() + Vec2{Gap, Gap};
    const Rect bounds = target.getWorldBounds();
    const bool fitsAbove = bounds.top() + 2 * half.y <= DesignSize.height;
    tip->setPosition({std::clamp(bounds.center().x, half.x, DesignSize.width - half.x),
                      fitsAbove ? bounds.top() + half.y : bounds.bottom() - half.y});
    return tip;
}
