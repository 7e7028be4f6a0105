/*
 * Runs click handlers behind one counter shared by all widgets, and ties held panels and tap tests
 * to touch listeners. A click goes from the widget's listener to guardedClick, which plays the
 * sound and then either counts the click or runs the handler and clears the counter. The state of
 * a hold or a tap lies behind a shared pointer that the listeners capture, so it lives as long as
 * they do.
 */
#include "framework/Clicks.h"

#include "engine/base/Log.h"
#include "framework/Popup.h"
#include "framework/Sound.h"

namespace {

constexpr int HighestClosedCount = 2;
constexpr std::string_view HoldTimer = "hold";

int sceneBtnClickNum = 0;

/// Owned by a widget's touch listener, so the panel cannot be left behind when the widget is freed in mid-press.
struct HeldPanel {
    NodeRef<> panel;
    ~HeldPanel() { panel.remove(); }
};

}  // namespace

void setClickNum(int count) {
    sceneBtnClickNum = count;
}

int getClickNum() {
    return sceneBtnClickNum;
}

void addClickNum() {
    ++sceneBtnClickNum;
}

void guardedClick(const std::function<void()>& handler) {
    engine::logDebug("button click");
    playSound("sound/click.mp3");
    // A dropped click counts as well: from 0, three clicks are swallowed and raise the counter to
    // 3, and the fourth passes, unless the tick gets there first.
    if (getClickNum() <= HighestClosedCount && !Director::get().isPaused()) return addClickNum();
    if (handler) handler();
    // Cleared after the handler, so a count that the handler itself sets does not last.
    setClickNum(0);
}

void onClick(Widget* button, std::function<void()> handler) {
    button->setTouchEnabled(true);
    button->setClickListener([handler = std::move(handler)] { guardedClick(handler); });
}

Widget* onClick(SearchRoot root, std::string_view name, std::function<void()> handler) {
    Widget* button = widget<Widget>(root, name);
    onClick(button, std::move(handler));
    return button;
}

void showWhileHeld(Widget* target, std::function<Node*()> open, float delay) {
    const auto held = std::make_shared<HeldPanel>();
    const auto show = [held, open = std::move(open)] { held->panel = open(); };
    target->setTouchEnabled(true);
    target->setTouchListener([=](const Touch& touch) {
        if (touch.phase == TouchPhase::Moved) return;
        // Each phase but Moved cancels the waiting timer and removes the shown panel, so a finger
        // lifted before the delay opens nothing.
        target->unschedule(HoldTimer);
        held->panel.remove();
        if (touch.phase != TouchPhase::Began) return;
        delay > 0 ? target->scheduleOnce(HoldTimer, delay, show) : show();
    });
}

void showHelpWhileHeld(SearchRoot root, std::string_view buttonName) {
    Widget* button = widget<Widget>(root, buttonName);
    Node* help = widget(button, "Image_47");
    help->setVisible(false);
    button->setTouchListener([help](const Touch& touch) {
        if (touch.phase == TouchPhase::Moved) return;
        help->setVisible(touch.phase == TouchPhase::Began);
        if (help->isVisible()) playPopIn(help);
    });
}

TapFilter::TapFilter(ScrollView* view, float threshold) {
    view->setTouchListener([view, threshold, state = state_](const Touch& touch) {
        const Vec2 position = view->getInnerContainerPosition();
        if (touch.phase == TouchPhase::Began) *state = {true, position};
        // Measures how far the list's content has moved since the press, not the finger. Once over
        // the threshold, the touch stays a drag until the next Began, even if the list returns.
        if (touch.phase == TouchPhase::Moved && (position - state->touchStartPos).length() > threshold) {
            state->isTap = false;
        }
    });
}

// The tap test runs inside the click guard, so a drag that ends in a click can still play the
// sound and clear the counter.
void TapFilter::onClick(Widget* row, std::function<void()> handler) const {
    ::onClick(row, [state = state_, handler = std::move(handler)] {
        if (state->isTap) handler();
    });
}
