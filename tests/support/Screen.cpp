/*
 * Searches the tree of shown nodes by name or caption and judges whether a touch would get through
 * to a node. The searches start from nodes(), which walks the tree afresh on each call, so results
 * reflect the moment of the call and are plain pointers that own nothing. isReachable() asks the
 * input system instead, because a node can be shown and still be covered by another.
 */
#include "tests/support/Screen.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Input.h"
#include "framework/Text.h"

namespace screen {
namespace {

// A hidden node ends the walk for its whole subtree, so a visible child of a hidden parent is left
// out. Adding the node before its children gives the pre-order.
void collectShown(Node& node, std::vector<Node*>& into) {
    if (!node.isVisible()) return;
    into.push_back(&node);
    for (const NodePtr& child : node.getChildren()) collectShown(*child, into);
}

// A node counts as lying within itself. With a null ancestor the climb runs past the root and the
// answer is false.
bool liesWithin(const Node* node, const Node* ancestor) {
    while (node && node != ancestor) node = node->getParent();
    return node != nullptr;
}

}  // namespace

std::vector<Node*> nodes(Node* root) {
    std::vector<Node*> shown;
    // Without a root this dereferences the running scene, so there must be one.
    collectShown(root ? *root : *runningScene(), shown);
    return shown;
}

std::vector<Node*> findAll(std::string_view path, Node* root) {
    // A null root passes through to nodes(), which then takes the running scene.
    std::vector<Node*> matches{root};
    for (const std::string& name : splitByString(path, "/")) {
        // Each name is looked for below the matches of the name before; once a name matches
        // nothing, the result stays empty.
        for (Node* scope : std::exchange(matches, {})) {
            for (Node* node : nodes(scope)) {
                // Scopes can be nested: if one Panel_3 lies inside another, a Button_2 in the
                // inner one is found from both but kept once.
                if (node->getName() == name && std::find(matches.begin(), matches.end(), node) == matches.end()) {
                    matches.push_back(node);
                }
            }
        }
    }
    return matches;
}

std::string captionOf(const Node& node) {
    if (const auto* text = dynamic_cast<const Text*>(&node)) return text->getString();
    if (const auto* digits = dynamic_cast<const TextAtlas*>(&node)) return digits->getString();
    if (const auto* field = dynamic_cast<const TextField*>(&node)) return field->getString();
    if (const auto* button = dynamic_cast<const Button*>(&node)) return button->getTitleText();
    return {};
}

std::vector<Node*> findByCaption(std::string_view caption) {
    std::vector<Node*> matches = nodes();
    // Nodes without text have an empty caption, so an empty `caption` matches them too.
    std::erase_if(matches, [caption](const Node* node) { return captionOf(*node) != caption; });
    return matches;
}

std::string allText() {
    std::vector<std::string> captions;
    for (const Node* node : nodes()) {
        if (std::string caption = captionOf(*node); !caption.empty()) captions.push_back(std::move(caption));
    }
    return joinStrings(captions, " | ");
}

bool isReachable(Node& node) {
    const Vec2 middle = node.getWorldBounds().center();
    // A middle outside the design area cannot be touched, whatever lies there.
    if (!Rect{{}, DesignSize}.contains(middle)) return false;
    const std::vector<Widget*> receivers = Director::get().input().widgetsAt(middle);
    const auto* asWidget = dynamic_cast<Widget*>(&node);
    if (asWidget && asWidget->isTouchEnabled()) {
        // A widget that takes touches must itself be among the receivers; one that merely
        // surrounds it does not count.
        return std::find(receivers.begin(), receivers.end(), asWidget) != receivers.end();
    }
    // A label or a picture: a listening widget around it, inside it or beside it must get the touch.
    return std::any_of(receivers.begin(), receivers.end(), [&node](Widget* receiver) {
        // A scroll view's listener does not count as an answer to a tap, while a check box counts
        // even without a listener.
        const bool listens = receiver->hasListener() ? !dynamic_cast<ScrollView*>(receiver)
                                                     : dynamic_cast<CheckBox*>(receiver) != nullptr;
        return listens && (liesWithin(&node, receiver) || liesWithin(receiver, node.getParent()));
    });
}

std::string describe(const Node& node) {
    std::string path = node.getName();
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        // Unnamed nodes are left out: a Button_2 in an unnamed node in Panel_3 gives
        // "Panel_3/Button_2", a path that findAll() understands.
        if (!above->getName().empty()) path.insert(0, above->getName() + "/");
    }
    return path;
}

}  // namespace screen
