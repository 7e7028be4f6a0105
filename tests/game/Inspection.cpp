#include "tests/game/Inspection.h"

#include <algorithm>

#include "engine/ui/Input.h"
#include "tests/support/Screen.h"

namespace {

constexpr Rect Window{{}, DesignSize};

bool encloses(const Rect& outer, const Rect& inner, float slack) {
    return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack &&
           inner.bottom() >= outer.bottom() - slack && inner.top() <= outer.top() + slack;
}

/// The part of the node that the lists and panels around it let through.
Rect clippedBounds(const Node& node) {
    Rect bounds = node.getWorldBounds();
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        if (above->isClippingEnabled()) bounds = bounds.intersection(above->getWorldBounds());
        const bool isOnAnotherPage = dynamic_cast<const PageView*>(above) && bounds.intersection(Window).isEmpty();
        if (isOnAnotherPage) return {};
    }
    return bounds;
}

/// A popup that is not modal may lie over the screen's buttons; a widget of their own layer may not.
const Node* layerOf(const Node* node) {
    while (node->getParent() != runningScene() && node->getLocalZOrder() < 900) node = node->getParent();
    return node;
}

/// An icon may fill its own slot, and a menu may drop down over what lies below its button.
bool mayCover(const Widget& cover, const Widget& button) {
    for (const Node* above = cover.getParent(); above; above = above->getParent()) {
        const bool isMenu =
            dynamic_cast<const Button*>(above) && !encloses(above->getWorldBounds(), cover.getWorldBounds(), 20);
        if (above == &button || isMenu) return true;
    }
    return false;
}

void collectButtons(Node& node, std::vector<Widget*>& buttons) {
    auto* widget = dynamic_cast<Widget*>(&node);
    if (!node.isVisible() || (widget && !widget->isEnabled())) return;
    if (widget && widget->isTouchEnabled()) {
        if (widget->isSwallowTouches() && encloses(clippedBounds(node), Window, 12)) buttons.clear();
        const bool acts = widget->hasListener() || dynamic_cast<CheckBox*>(widget);
        const bool isInView = encloses(clippedBounds(node), node.getWorldBounds(), 4);
        if (acts && isInView && !dynamic_cast<ScrollView*>(widget)) buttons.push_back(widget);
    }
    for (Node* child : node.getDrawOrder()) collectButtons(*child, buttons);
}

/// A button is in order when a touch on its middle, or on the middle of one of its edges, gets to it.
std::string whatCovers(Widget& button) {
    const Rect bounds = button.getWorldBounds().intersection(Window);
    if (bounds.isEmpty()) return "the window's edge";
    const bool isBackground = bounds.size.width > Window.size.width * 0.9f;
    if (isBackground) return {};
    const Vec2 across{bounds.size.width * 0.45f, 0};
    const Vec2 up{0, bounds.size.height * 0.45f};
    std::string cover;
    for (const Vec2 offset : {across, -across, up, -up, Vec2{}}) {
        const std::vector<Widget*> receivers = Director::get().input().widgetsAt(bounds.center() + offset);
        if (receivers.empty()) continue;
        if (std::count(receivers.begin(), receivers.end(), &button) > 0) return {};
        if (layerOf(receivers.front()) != layerOf(&button) || mayCover(*receivers.front(), button)) return {};
        cover = screen::describe(*receivers.front());
    }
    return cover;
}

}  // namespace

std::vector<Widget*> offeredButtons() {
    std::vector<Widget*> buttons;
    collectButtons(*runningScene(), buttons);
    return buttons;
}

std::vector<std::string> findBlemishes() {
    std::vector<std::string> blemishes;
    for (const Node* node : screen::nodes()) {
        const auto* text = dynamic_cast<const Text*>(node);
        if (!text || text->getString().empty() || clippedBounds(*text).isEmpty()) continue;
        const std::string what = screen::describe(*text) + " \"" + text->getString() + "\"";
        if (!encloses(Window, clippedBounds(*text), 3)) blemishes.push_back(what + " leaves the window");
        if (text->overflows()) blemishes.push_back(what + " is cut off");
    }
    for (Widget* button : offeredButtons()) {
        const std::string cover = whatCovers(*button);
        if (!cover.empty()) blemishes.push_back(screen::describe(*button) + " lies under " + cover);
    }
    return blemishes;
}
