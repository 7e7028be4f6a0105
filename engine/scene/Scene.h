// The nodes that fill the window: a scene is what the director runs, a layer what is laid over one.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// As large as the window, and scaled about its middle. Its position is therefore the window's centre, not its corner.
class Layer : public Node {
public:
    Layer();
};

/// The root of a screen. It works as the child of another scene, too.
class Scene : public Layer {
public:
    /// Whether the window draws every frame of this scene even while only ambient motion moves in it: so for a
    /// screen where what is about to happen matters, such as a battle.
    bool isDrawnEveryFrame() const { return drawnEveryFrame_; }
    void setDrawnEveryFrame(bool everyFrame) { drawnEveryFrame_ = everyFrame; }

private:
    bool drawnEveryFrame_ = false;
};

}  // namespace engine
