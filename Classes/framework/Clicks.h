// How screens listen to the finger: guarded clicks, press-and-hold panels, and telling a tap on a list from a drag.
#pragma once

#include <functional>

#include "framework/Ui.h"

/// The click guard. A click passes when the counter is above 2 or the game is paused, and then puts the counter to 0.
/// The screen's 0.1 s tick and every dropped click raise it.
void setClickNum(int count);
int getClickNum();
void addClickNum();

/// Plays the click sound and runs the handler if the guard lets it.
void guardedClick(const std::function<void()>& handler);

/// Makes the widget hear touches and gives it this handler, behind the click guard, in place of the one before.
void onClick(Widget* button, std::function<void()> handler);
/// The same for the widget of that name, which it returns.
Widget* onClick(SearchRoot root, std::string_view name, std::function<void()> handler);

/// Takes the widget's touch listener. Once a finger has rested on it for `delay` seconds, `open` builds and attaches a
/// panel and returns it (or null). That panel, and no other, is removed when the finger lifts or the widget goes away.
void showWhileHeld(Widget* target, std::function<Node*()> open, float delay = 0);
/// Takes the touch listener of a "?" button: its explanation "Image_47" is hidden, and pops up while it is held.
void showHelpWhileHeld(SearchRoot root, std::string_view buttonName);

/// Tells whether the last touch on a list was a tap or scrolled it. Copies share their answer, so a row's handler can
/// capture one.
class TapFilter {
public:
    /// Until it watches a list, every touch is a tap.
    TapFilter() = default;
    /// Takes the view's touch listener. A touch is a tap until it has moved the list by more than `threshold`.
    explicit TapFilter(ScrollView* view, float threshold = 10);

    bool isTap() const { return state_->isTap; }

    /// Like the free `onClick`, for a row of the list: after a drag the handler does not run.
    void onClick(Widget* row, std::function<void()> handler) const;

private:
    struct State {
        bool isTap = true;
        Vec2 touchStartPos;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
