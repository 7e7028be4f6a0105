// A node that can be touched.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class TouchPhase {
    Began,
    Moved,
    Ended,      ///< Released over the widget. The click follows.
    Cancelled,  ///< Released elsewhere or where the widget no longer shows, or broken off.
};

/// Positions are in the window's space.
struct Touch {
    TouchPhase phase;
    Vec2 position;
    Vec2 start;
};

class Widget : public Node {
public:
    using TouchListener = std::function<void(const Touch&)>;
    using ClickListener = std::function<void()>;

    /// Whether the widget hears touches at all.
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    /// Whether a touch that it hears is kept from the widgets under it. A scroll view around it hears it regardless.
    bool isSwallowTouches() const { return swallows_; }
    void setSwallowTouches(bool swallows) { swallows_ = swallows; }
    /// A disabled widget looks so, and touches pass through it and its children.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// A widget that is not bright looks disabled but still hears touches.
    bool isBright() const { return bright_; }
    void setBright(bool bright) { bright_ = bright; }

    /// Whether a tap on it steps back: it closes its popup or leaves its screen. The back key taps such a widget.
    bool isBackButton() const { return back_; }
    void setBackButton(bool back) { back_ = back; }

    /// There is one listener of each kind; setting it replaces the one before, even in the middle of a press.
    void setTouchListener(TouchListener listener) { touchListener_ = std::move(listener); }
    void setClickListener(ClickListener listener) { clickListener_ = std::move(listener); }
    bool hasListener() const { return touchListener_ || clickListener_; }

    /// Whether a point of the window lies on the widget's rectangle.
    bool hitTest(Vec2 point) const;

protected:
    bool isPressed() const { return pressed_; }
    bool looksDisabled() const { return !enabled_ || !bright_; }
    /// The widget's own response, before the listeners hear of the touch.
    virtual void onTouch(const Touch& /*touch*/) {}

private:
    friend class Input;
    void handleTouch(const Touch& touch);

    TouchListener touchListener_;
    ClickListener clickListener_;
    bool touchEnabled_ = false;
    bool swallows_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool pressed_ = false;
    bool back_ = false;
};

}  // namespace engine
