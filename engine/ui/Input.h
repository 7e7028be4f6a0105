// Carries the one finger, the mouse wheel and the keyboard to the widgets of the running scene.
#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class TextField;

class Input {
public:
    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled();
    /// Whether a finger is down, or the mouse button held.
    bool isHeld() const { return held_; }

    /// Scrolls the view under the point; a positive distance goes towards its start.
    void wheel(Vec2 point, float distance);

    /// The back key (Escape on a desktop): taps the frontmost widget that steps back (`Widget::isBackButton`) among
    /// those that a tap at their middle would reach, so that it closes the top popup or leaves the screen as a
    /// phone's back key would. False when there is none, or while a finger is down.
    bool back();
    /// The widget that `back` would tap now, or null.
    Widget* backButton() const;

    /// Who would hear a touch at the point, topmost first.
    std::vector<Widget*> widgetsAt(Vec2 point) const;

    /// The text field that has the keyboard, or null.
    TextField* getFocus() const;
    void setFocus(TextField* field);

private:
    void finishTouch(bool released);

    std::vector<NodeRef<Widget>> receivers_;
    Vec2 start_;
    Vec2 position_;
    NodeRef<Widget> focus_;
    bool held_ = false;
};

}  // namespace engine
