// The scene graph's node: a place in a tree, a placement on the screen, and the actions and timers that change them.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Canvas;
class Node;
struct Action;
struct Brush;
struct LayoutInfo;

using NodePtr = std::shared_ptr<Node>;

/// Makes a node and runs its `init`; null when that fails. Every node is made this way.
template <typename T, typename... Arguments>
std::shared_ptr<T> create(Arguments&&... arguments);

/// A parent owns its children, so a screen keeps plain pointers to the widgets of its own layout. A removed node lives
/// until the end of the frame: a handler may remove its own button, popup or screen and go on running. To keep hold of
/// a node that may be removed at any time, use a NodeRef.
class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int NoTag = -1;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    // The tree. For scroll, list and page views the children are those of the inner container.

    /// Adopts a node, taking it from its parent if it has one, and returns it. A null child is ignored.
    template <typename T>
    T* addChild(const std::shared_ptr<T>& child) {
        insertChild(child, getChildrenCount());
        return child.get();
    }
    template <typename T>
    T* addChild(const std::shared_ptr<T>& child, int zOrder) {
        if (child) child->setLocalZOrder(zOrder);
        return addChild(child);
    }
    void insertChild(const NodePtr& child, int index);

    /// Removing a node cancels the actions and timers of it and of all below it.
    void removeFromParent();
    void removeChildByTag(int tag);
    void removeChildByName(std::string_view name);
    void removeAllChildren();
    /// Takes the node out of the tree, its actions and timers suspended, to be added somewhere else.
    NodePtr detach();

    Node* getParent() const { return parent_; }
    /// In the order in which they were added. Copy the list to remove children while walking it.
    const std::vector<NodePtr>& getChildren() const { return holder_->children_; }
    int getChildrenCount() const { return static_cast<int>(getChildren().size()); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    /// The first match in pre-order, this node included.
    Node* findByName(std::string_view name);
    Node* findByTag(int tag);
    /// Whether the node is part of the running scene.
    bool isRunning() const { return running_; }

    // What the node is known by.

    const std::string& getName() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// The `custom` attribute of its layout element.
    const std::string& getCustomText() const { return customText_; }
    void setCustomText(std::string_view text) { customText_ = text; }
    /// Null when the node carries no value of that type.
    template <typename T>
    const T* getUserData() const {
        return std::any_cast<T>(&userData_);
    }
    void setUserData(std::any data) { userData_ = std::move(data); }
    /// The file and clips of the layout whose root this node is, or null.
    const std::shared_ptr<const LayoutInfo>& getLayoutInfo() const { return layoutInfo_; }
    void setLayoutInfo(std::shared_ptr<const LayoutInfo> info) { layoutInfo_ = std::move(info); }

    // Placement. The anchor point, a share of the content size, is the point that lies at the position.

    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Size getContentSize() const { return size_; }
    virtual void setContentSize(Size size);
    float getScaleX() const { return scale_.x; }
    float getScaleY() const { return scale_.y; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScale(float x, float y) { scale_ = {x, y}; }
    void setScaleX(float x) { scale_.x = x; }
    void setScaleY(float y) { scale_.y = y; }
    /// Degrees clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    void setFlipAngle(float degrees);
    /// Siblings are drawn by rising z-order, then in the order added; below 0, before their parent.
    int getLocalZOrder() const { return zOrder_; }
    void setLocalZOrder(int zOrder);

    Transform getLocalTransform() const;
    Transform getWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 point) const { return getWorldTransform().apply(point); }
    Vec2 convertToNodeSpace(Vec2 point) const { return getWorldTransform().applyInverse(point); }
    /// The content rectangle in the parent's space.
    Rect getBoundingBox() const { return getLocalTransform().bounds({{}, size_}); }
    Rect getWorldBounds() const { return getWorldTransform().bounds({{}, size_}); }

    // Appearance. Tint and opacity cascade to the children; grey does not.

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Running, and neither it nor an ancestor is hidden.
    bool isShown() const;
    Color getColor() const { return {tint_.r, tint_.g, tint_.b}; }
    void setColor(Color color) { tint_ = {color.r, color.g, color.b, tint_.a}; }
    int getOpacity() const { return tint_.a; }
    void setOpacity(int opacity);
    bool isGrey() const { return grey_; }
    void setGrey(bool grey) { grey_ = grey; }
    /// Whether the node shows and hears its children only within its own rectangle.
    bool isClippingEnabled() const { return clips_; }
    void setClippingEnabled(bool clips) { clips_ = clips; }

    // Time. What is started here takes its first step in the next frame in which the node is running.

    void runAction(const Action& action, int tag = NoTag);
    void stopActionByTag(int tag);
    void stopAllActions();
    int getNumberOfRunningActions() const;

    /// Calls back every `interval` seconds (0: every frame). A name that is scheduled already keeps its one timer.
    void schedule(std::string_view name, float interval, std::function<void()> callback);
    void scheduleOnce(std::string_view name, float delay, std::function<void()> callback);
    void unschedule(std::string_view name);
    bool isScheduled(std::string_view name) const;
    /// Has `update` called every frame.
    void scheduleUpdate();
    void unscheduleUpdate();

    /// Draws the node and everything below it.
    void visit(Canvas& canvas, const Brush& inherited);
    /// Every direct child, an inner container included, from the back to the front.
    const std::vector<Node*>& getDrawOrder();

protected:
    /// The second half of construction, in which the node can already hand out references to itself.
    virtual bool init() { return true; }
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void update(float /*seconds*/) {}
    /// A direct child was added, removed or resized.
    virtual void onChildrenChanged() {}

    /// Draws the node itself, in its own space.
    virtual void draw(Canvas& /*canvas*/, const Brush& /*brush*/) {}
    virtual void drawOverChildren(Canvas& /*canvas*/, const Brush& /*brush*/) {}
    /// A further tint that shows a passing state, such as being pressed.
    virtual Color getStateTint() const { return Color::White; }

    /// Makes `inner` the node's only true child, to which all others then go.
    void holdChildrenIn(const NodePtr& inner);

private:
    class NodeTask;
    class ActionTask;
    class TimerTask;
    friend class Director;
    friend class AmbientMark;
    template <typename T, typename... Arguments>
    friend std::shared_ptr<T> create(Arguments&&... arguments);

    void enter();
    void exit();
    void cancelTasks();
    void addTask(const std::shared_ptr<NodeTask>& task);
    TimerTask* findTimer(std::string_view name) const;
    void addTimer(std::string_view name, float interval, bool repeats, std::function<void(float)> callback);
    void suspendOrResumeTasks();

    Node* parent_ = nullptr;
    Node* holder_ = this;
    std::vector<NodePtr> children_;
    std::vector<Node*> drawOrder_;  ///< Empty while out of date.
    std::vector<std::shared_ptr<NodeTask>> tasks_;

    std::string name_;
    std::string customText_;
    std::any userData_;
    std::shared_ptr<const LayoutInfo> layoutInfo_;
    int tag_ = NoTag;
    int zOrder_ = 0;
    int ambientMarks_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Size size_;
    float rotation_ = 0;
    float flipScale_ = 1;
    Color tint_;
    bool visible_ = true;
    bool grey_ = false;
    bool clips_ = false;
    bool running_ = false;
};

template <typename T, typename... Arguments>
std::shared_ptr<T> create(Arguments&&... arguments) {
    auto node = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    return static_cast<Node&>(*node).init() ? node : nullptr;
}

/// Refers to a node without owning it, and is null once the node has been freed.
template <typename T = Node>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) : node_(node) {  // NOLINT(google-explicit-constructor): it stands in for the pointer
        if (node) life_ = node->weak_from_this();
    }

    T* get() const { return life_.expired() ? nullptr : node_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Removes the node from its parent, if it is still there, and lets go of it.
    void remove() {
        if (T* node = get()) node->removeFromParent();
        *this = {};
    }

private:
    T* node_ = nullptr;
    std::weak_ptr<const Node> life_;
};

/// Marks a node as moved by ambient motion (looped drift, sway or breathing) for as long as the mark lives: the looped
/// motion holds it. What the node and its children draw may then be shown at a lower rate while nothing else moves.
class AmbientMark {
public:
    explicit AmbientMark(Node& node);
    AmbientMark(const AmbientMark&) = delete;
    AmbientMark& operator=(const AmbientMark&) = delete;
    ~AmbientMark();

private:
    NodeRef<> node_;
};

}  // namespace engine
