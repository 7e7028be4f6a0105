#include "engine/app/AmbientPacer.h"

#include <utility>

#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Input.h"

namespace engine {

bool AmbientPacer::shouldDraw(const Canvas& canvas) {
    ++sinceDrawn_;
    // While a finger is down, and in the frame that it lifts, the screen answers at once, even where the widget
    // under it is itself ambient (a pulsing button).
    const bool held = Director::get().input().isHeld();
    const bool touched = std::exchange(wasHeld_, held) || held;
    const Scene* scene = Director::get().getRunningScene();
    const bool everyFrame = scene && scene->isDrawnEveryFrame();
    const std::uint64_t steady = canvas.getSteadyDigest();
    if (!std::exchange(drawsNext_, false) && !touched && !everyFrame && steady == lastSteadyDigest_ &&
        sinceDrawn_ < AmbientInterval)
        return false;
    lastSteadyDigest_ = steady;
    sinceDrawn_ = 0;
    return true;
}

}  // namespace engine
