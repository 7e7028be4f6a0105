// Picking the children of one class out of a node, such as the buttons of a list of tabs.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

template <typename T>
std::vector<T*> childrenOf(const engine::Node* parent) {
    std::vector<T*> children;
    for (const engine::NodePtr& child : parent->getChildren()) {
        if (auto* match = dynamic_cast<T*>(child.get())) children.push_back(match);
    }
    return children;
}
