// A window on a larger inner container, which a drag or the mouse wheel moves.
#pragma once

#include "engine/ui/InnerContainer.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class Direction { Vertical, Horizontal };

/// The inner container's position is that of its bottom left corner: at the top of a vertical view its y is the view's
/// height less its own, at the bottom 0. The view's touch listener also hears touches that begin on its children.
class ScrollView : public Layout {
public:
    Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    void setScrollBarEnabled(bool enabled) { showsBar_ = enabled; }
    void setContentSize(Size size) override;

    /// The game may place and animate it freely; only the player's scrolling is kept within bounds.
    Node* getInnerContainer() const { return inner_; }
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    /// Never smaller than the view. Shows the top left corner.
    void setInnerContainerSize(Size size);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    /// Kept within bounds.
    void setInnerContainerPosition(Vec2 position);

    void jumpToTop();
    void jumpToBottom();
    /// Glides to a position of the inner container, kept within bounds.
    void scrollTo(Vec2 position, float seconds);
    /// Scrolls just far enough to show a node that lies somewhere below the view.
    void reveal(const Node& node);
    /// False when there is nothing to scroll.
    bool scrollByWheel(float distance);

protected:
    bool init() override;
    /// Resizes the inner container, leaving what is in view where it is.
    void resizeInnerContainer(Size size);
    virtual void arrangeItems() {}

private:
    void onTouch(const Touch& touch) override;
    void update(float seconds) override;
    void drawOverChildren(Canvas& canvas, const Brush& brush) override;
    Vec2 lowestPosition() const;
    Vec2 withinBounds(Vec2 position) const;
    Vec2 alongDirection(Vec2 motion) const;

    InnerContainer* inner_ = nullptr;
    Size wantedInnerSize_;
    Direction direction_ = Direction::Vertical;
    bool showsBar_ = true;
    bool dragging_ = false;
    Vec2 lastFinger_;
    Vec2 draggedThisFrame_;
    Vec2 velocity_;  ///< In units a frame.
};

}  // namespace engine
