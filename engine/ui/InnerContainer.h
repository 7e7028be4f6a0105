// The node that holds and carries the children of a scroll, list or page view.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class InnerContainer : public Node {
public:
    /// Tells the view, which owns this node, that its items need arranging.
    std::function<void()> childrenChanged;

private:
    void onChildrenChanged() override {
        if (childrenChanged) childrenChanged();
    }
};

}  // namespace engine
