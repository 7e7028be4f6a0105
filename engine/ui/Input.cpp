#include "engine/ui/Input.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

bool clipsAway(const Node& node, Vec2 point) {
    return node.isClippingEnabled() && !node.getWorldBounds().contains(point);
}

/// Whether the point lies on a part of the widget that is neither hidden nor clipped.
bool isSeenAt(const Widget& widget, Vec2 point) {
    for (const Node* node = &widget; node; node = node->getParent()) {
        if (!node->isVisible() || clipsAway(*node, point)) return false;
    }
    return widget.hitTest(point);
}

/// A view that is dragged hears a touch that begins on its children, even one that they swallow.
bool isDraggedView(Widget& widget) {
    return dynamic_cast<ScrollView*>(&widget) || dynamic_cast<PageView*>(&widget);
}

/// Adds the widgets under the point from the front to the back. Returns true once one has swallowed the touch.
bool collect(Node& node, Vec2 point, std::vector<Widget*>& found) {
    auto* widget = dynamic_cast<Widget*>(&node);
    if (!node.isVisible() || (widget && !widget->isEnabled())) return false;
    if (clipsAway(node, point)) return false;

    const bool hit = widget && widget->isTouchEnabled() && widget->hitTest(point);
    const std::vector<Node*>& children = node.getDrawOrder();
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->getLocalZOrder() >= 0; ++child) {
        if (!collect(**child, point, found)) continue;
        if (hit && isDraggedView(*widget)) found.push_back(widget);
        return true;
    }
    if (hit) found.push_back(widget);
    if (hit && widget->isSwallowTouches()) return true;
    return std::any_of(child, children.rend(), [&](Node* behind) { return collect(*behind, point, found); });
}

/// The back buttons that are shown and enabled, in the order in which they are drawn.
void gatherBackButtons(Node& node, std::vector<Widget*>& found) {
    auto* widget = dynamic_cast<Widget*>(&node);
    if (!node.isVisible() || (widget && !widget->isEnabled())) return;
    const std::vector<Node*>& children = node.getDrawOrder();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) gatherBackButtons(**child, found);
    if (widget && widget->isBackButton() && widget->isTouchEnabled()) found.push_back(widget);
    for (; child != children.end(); ++child) gatherBackButtons(**child, found);
}

}  // namespace

bool Input::back() {
    Widget* button = held_ ? nullptr : backButton();
    if (!button) return false;
    // As a tap, so that it reaches what a finger there would, and no more.
    const Vec2 middle = button->getWorldBounds().center();
    touchBegan(middle);
    touchEnded(middle);
    return true;
}

Widget* Input::backButton() const {
    Scene* scene = Director::get().getRunningScene();
    if (!scene) return nullptr;
    std::vector<Widget*> buttons;
    gatherBackButtons(*scene, buttons);
    // One that a tap at its middle would not reach is left alone: it is covered, or a row or a head that takes the tap
    // lies on a ground that closes its popup.
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
        const std::vector<Widget*> reached = widgetsAt((*button)->getWorldBounds().center());
        if (std::find(reached.begin(), reached.end(), *button) != reached.end()) return *button;
    }
    return nullptr;
}

std::vector<Widget*> Input::widgetsAt(Vec2 point) const {
    std::vector<Widget*> found;
    if (Scene* scene = Director::get().getRunningScene()) collect(*scene, point, found);
    return found;
}

void Input::touchBegan(Vec2 point) {
    touchCancelled();
    held_ = true;
    start_ = position_ = point;
    const std::vector<Widget*> widgets = widgetsAt(point);
    if (std::find(widgets.begin(), widgets.end(), getFocus()) == widgets.end()) setFocus(nullptr);
    for (Widget* widget : widgets) {
        if (!widget->isRunning()) continue;  // Removed by a listener before it.
        receivers_.emplace_back(widget);
        widget->handleTouch({TouchPhase::Began, point, start_});
    }
}

void Input::touchMoved(Vec2 point) {
    position_ = point;
    for (const NodeRef<Widget>& widget : std::vector(receivers_)) {
        if (widget && widget->isRunning()) widget->handleTouch({TouchPhase::Moved, point, start_});
    }
}

void Input::touchEnded(Vec2 point) {
    position_ = point;
    finishTouch(true);
}

void Input::touchCancelled() {
    finishTouch(false);
}

void Input::finishTouch(bool released) {
    held_ = false;
    // Judged for all before any listener runs, since one may hide or move the widgets under it.
    std::vector<std::pair<NodeRef<Widget>, TouchPhase>> endings;
    for (const NodeRef<Widget>& widget : std::exchange(receivers_, {})) {
        if (!widget) continue;
        widget->pressed_ = false;
        const bool inside = released && isSeenAt(*widget.get(), position_);
        endings.emplace_back(widget, inside ? TouchPhase::Ended : TouchPhase::Cancelled);
    }
    for (const auto& [widget, phase] : endings) {
        if (widget && widget->isRunning()) widget->handleTouch({phase, position_, start_});
    }
}

void Input::wheel(Vec2 point, float distance) {
    for (Widget* widget : widgetsAt(point)) {
        auto* view = dynamic_cast<ScrollView*>(widget);
        if (view && view->scrollByWheel(distance)) return;
    }
}

TextField* Input::getFocus() const {
    return focus_ && focus_->isShown() ? static_cast<TextField*>(focus_.get()) : nullptr;
}

void Input::setFocus(TextField* field) {
    auto* old = static_cast<TextField*>(focus_.get());
    if (old == field) return;
    focus_ = field;
    if (old && old->isRunning()) old->setFocused(false);
    if (field) field->setFocused(true);
}

}  // namespace engine
