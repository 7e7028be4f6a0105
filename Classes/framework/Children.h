// Picking out and replacing the children of a node.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

/// The children of one class, such as the buttons of a list of tabs.
template <typename T>
std::vector<T*> childrenOf(const engine::Node* parent) {
    std::vector<T*> children;
    for (const engine::NodePtr& child : parent->getChildren()) {
        if (auto* match = dynamic_cast<T*>(child.get())) children.push_back(match);
    }
    return children;
}

/// Makes the node the only child of the holder, at its middle. A null node just empties it.
inline void fillHolder(engine::Node* holder, const engine::NodePtr& content) {
    holder->removeAllChildren();
    if (content) holder->addChild(content)->setPosition(holder->getContentSize().center());
}
