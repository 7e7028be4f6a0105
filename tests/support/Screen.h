// What is on the screen right now, as a player would find it. Hidden nodes do not count.
//
// A path is node names joined by "/", each anywhere below the one before: "Panel_3/Button_2".
#pragma once

#include <string>
#include <vector>

#include "framework/Ui.h"

namespace screen {

/// Every node that is shown, in pre-order.
std::vector<Node*> nodes(Node* root = nullptr);
std::vector<Node*> findAll(std::string_view path, Node* root = nullptr);
/// The first shown node of a class, or null.
template <typename T>
T* findOfType() {
    for (Node* node : nodes()) {
        if (auto* found = dynamic_cast<T*>(node)) return found;
    }
    return nullptr;
}

/// What a text, atlas text, text field or button says; empty for other nodes.
std::string captionOf(const Node& node);
std::vector<Node*> findByCaption(std::string_view caption);
/// Every caption that is shown, joined by " | ".
std::string allText();

/// Whether a touch on the node's middle would reach it or, for a node that hears none, the widget that it lies on.
bool isReachable(Node& node);
/// The names from the screen down to the node.
std::string describe(const Node& node);

}  // namespace screen
