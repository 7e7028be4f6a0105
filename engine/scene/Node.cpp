/*
 * Keeps the tree of nodes, its running state and its drawing. Children live in the list of
 * `holder_`, which is the node itself or an inner container, so public tree calls go through the
 * holder while entering, leaving and drawing walk the node's direct children. Each change to a
 * list or a z-order empties the cached draw order, which the next visit rebuilds. Removed nodes
 * pass to the director, which frees them at the end of the frame.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

template <typename Matches>
Node* firstChild(const Node& parent, Matches matches) {
    for (const NodePtr& child : parent.getChildren()) {
        if (matches(*child)) return child.get();
    }
    return nullptr;
}

template <typename Matches>
Node* firstInPreOrder(Node& node, const Matches& matches) {
    if (matches(node)) return &node;
    for (const NodePtr& child : node.getChildren()) {
        if (Node* found = firstInPreOrder(*child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

Node::~Node() {
    // A child that someone else still owns outlives its parent and must not point back to it.
    for (const NodePtr& child : children_) child->parent_ = nullptr;
}

void Node::insertChild(const NodePtr& child, int index) {
    if (!child) return;
    const NodePtr held = child->detach();  // `child` may refer to a slot in the old parent's list.
    Node& parent = *holder_;
    // The index is clamped after detaching: moving the first of three children to index 3 puts it
    // at 2, the end of the shortened list.
    parent.children_.insert(parent.children_.begin() + std::clamp(index, 0, getChildrenCount()), held);
    parent.drawOrder_.clear();
    held->parent_ = &parent;
    parent.onChildrenChanged();
    // Entered last, when `onEnter` can already see the parent and the finished list.
    if (parent.running_) held->enter();
}

NodePtr Node::detach() {
    // Keeps the node alive when the parent's list, perhaps its last owner, lets go of it.
    NodePtr self = shared_from_this();
    if (parent_ && running_) exit();
    // Read again after `exit`, since `onExit` may itself have taken the node out.
    if (Node* parent = std::exchange(parent_, nullptr)) {
        std::erase(parent->children_, self);
        parent->drawOrder_.clear();
        parent->onChildrenChanged();
    }
    return self;
}

void Node::removeFromParent() {
    if (!parent_) return;
    // The director takes ownership first, so the node still exists while its tasks are cancelled.
    Director::get().keepUntilFrameEnd(detach());
    cancelTasks();
}

void Node::removeChildByTag(int tag) {
    if (Node* child = getChildByTag(tag)) child->removeFromParent();
}

void Node::removeChildByName(std::string_view name) {
    if (Node* child = getChildByName(name)) child->removeFromParent();
}

void Node::removeAllChildren() {
    Node& parent = *holder_;
    parent.drawOrder_.clear();
    // The list is emptied before the walk, so an `onExit` that changes the parent's children
    // cannot disturb the loop.
    for (const NodePtr& child : std::exchange(parent.children_, {})) {
        if (child->running_) child->exit();
        child->parent_ = nullptr;
        child->cancelTasks();
        Director::get().keepUntilFrameEnd(child);
    }
    parent.onChildrenChanged();
}

void Node::holdChildrenIn(const NodePtr& inner) {
    // Must precede the change of holder, or `inner` would be added to itself.
    addChild(inner);
    holder_ = inner.get();
}

Node* Node::getChildByTag(int tag) const {
    return firstChild(*this, [tag](const Node& node) { return node.tag_ == tag; });
}

Node* Node::getChildByName(std::string_view name) const {
    return firstChild(*this, [name](const Node& node) { return node.name_ == name; });
}

Node* Node::findByName(std::string_view name) {
    return firstInPreOrder(*this, [name](const Node& node) { return node.name_ == name; });
}

Node* Node::findByTag(int tag) {
    return firstInPreOrder(*this, [tag](const Node& node) { return node.tag_ == tag; });
}

// Both walk a copy of the children, since `onEnter` and `onExit` may add and remove nodes.
void Node::enter() {
    running_ = true;
    suspendOrResumeTasks();
    for (const NodePtr& child : std::vector(children_)) {
        // An earlier child's `onEnter` may have stopped this node, moved the child away or entered
        // it already.
        if (running_ && child->parent_ == this && !child->running_) child->enter();
    }
    onEnter();
}

void Node::exit() {
    running_ = false;
    suspendOrResumeTasks();
    onExit();
    for (const NodePtr& child : std::vector(children_)) {
        if (child->running_) child->exit();
    }
}

void Node::setContentSize(Size size) {
    // Setting the same size again does not notify the parent.
    if (std::exchange(size_, size) != size && parent_) parent_->onChildrenChanged();
}

void Node::setFlipAngle(float degrees) {
    // The cosine narrows the width: 1 at 0 degrees, 0 at 90, -1 (mirrored) at 180.
    flipScale_ = std::cos(toRadians(degrees));
}

void Node::setLocalZOrder(int zOrder) {
    if (std::exchange(zOrder_, zOrder) != zOrder && parent_) parent_->drawOrder_.clear();
}

void Node::setOpacity(int opacity) {
    // Clamped before narrowing, as 256 would otherwise wrap to 0.
    tint_.a = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
}

bool Node::isShown() const {
    return running_ && visible_ && (!parent_ || parent_->isShown());
}

Transform Node::getLocalTransform() const {
    Transform transform = Transform::place(position_, rotation_, {scale_.x * flipScale_, scale_.y});
    // Shifts the origin so that the anchor lies at the position: a 100 by 40 node anchored at its
    // middle and placed at (200, 100), unscaled and unturned, has its origin at (150, 80).
    transform.origin = transform.apply({-anchor_.x * size_.width, -anchor_.y * size_.height});
    return transform;
}

Transform Node::getWorldTransform() const {
    return parent_ ? parent_->getWorldTransform() * getLocalTransform() : getLocalTransform();
}

const std::vector<Node*>& Node::getDrawOrder() {
    if (drawOrder_.empty()) {
        for (const NodePtr& child : children_) drawOrder_.push_back(child.get());
        // The stable sort keeps siblings of equal z-order in the order added.
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                         [](const Node* a, const Node* b) { return a->zOrder_ < b->zOrder_; });
    }
    return drawOrder_;
}

void Node::visit(Canvas& canvas, const Brush& inherited) {
    // Skips the whole subtree, children included.
    if (!visible_ || tint_.a == 0) return;
    const Brush brush{inherited.transform * getLocalTransform(), inherited.tint * tint_ * getStateTint(), Blend::Normal,
                      grey_};
    if (clips_) canvas.pushClip(brush, {{}, size_});
    if (ambientMarks_ > 0) canvas.beginAmbient();
    const std::vector<Node*>& children = getDrawOrder();
    auto child = children.begin();
    // The cached list is walked in place, so drawing must not add, remove or reorder this node's
    // children.
    for (; child != children.end() && (*child)->zOrder_ < 0; ++child) (*child)->visit(canvas, brush);
    draw(canvas, brush);
    for (; child != children.end(); ++child) (*child)->visit(canvas, brush);
    drawOverChildren(canvas, brush);
    if (ambientMarks_ > 0) canvas.endAmbient();
    if (clips_) canvas.popClip();
}

AmbientMark::AmbientMark(Node& node) : node_(&node) {
    // A count rather than a flag, so that several loops can mark one node and it stays ambient
    // until the last ends.
    ++node.ambientMarks_;
}

AmbientMark::~AmbientMark() {
    // The node may have been freed before the mark; the reference is then null.
    if (Node* node = node_.get()) --node->ambientMarks_;
}

}  // namespace engine
