/*
 * Gives a new layer the window's size and puts its middle at the window's centre.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    const Size window = Director::get().getWinSize();
    Node::setContentSize(window);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(window.center());
}

}  // namespace engine
