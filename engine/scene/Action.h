// Actions: what a node does over time. An action is an immutable description, so one can be run on many nodes.
//
//     node->runAction(act::sequence({act::delay(0.5f), act::scaleTo(0.3f, 0, Ease::BackIn), act::removeSelf()}));
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Ease.h"

namespace engine {

class Node;
class Task;

/// One performance of an action on one node.
class ActionRun {
public:
    virtual ~ActionRun() = default;
    /// Plays on for `seconds`. When that finishes the action, returns the time left over.
    /// A callback may cancel `task` meanwhile; nothing more may happen then.
    virtual std::optional<float> advance(Node& node, float seconds, const Task& task) = 0;
};

struct Action {
    /// Called at the action's first step, which is when it reads the values that it starts from.
    std::function<std::unique_ptr<ActionRun>(Node&)> start;
    /// In a sequence, begins a frame after what precedes it.
    bool waitsAFrame = false;
    /// Only moves, scales, turns, fades or tints its node, or waits: repeated forever, it is ambient motion.
    bool decorative = false;
};

namespace act {

/// A delay of 0 lasts until the next frame.
Action delay(float seconds);
Action call(std::function<void()> callback);
Action removeSelf();
Action show();
Action hide();

/// Moves that run together on one node add up.
Action moveTo(float seconds, Vec2 target, Ease ease = Ease::Linear);
Action moveBy(float seconds, Vec2 offset, Ease ease = Ease::Linear);
Action jumpBy(float seconds, Vec2 offset, float height, int jumps);
Action scaleTo(float seconds, float scale, Ease ease = Ease::Linear);
Action scaleTo(float seconds, Vec2 scale, Ease ease = Ease::Linear);
/// Turns the short way round.
Action rotateTo(float seconds, float degrees, Ease ease = Ease::Linear);
Action rotateBy(float seconds, float degrees, Ease ease = Ease::Linear);
Action fadeTo(float seconds, int opacity, Ease ease = Ease::Linear);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action tintTo(float seconds, Color color);
/// Turns the node about its upright axis like a card: edge-on at 90 degrees, mirrored at 180.
Action flip(float seconds, float fromDegrees, float toDegrees);

/// Calls `apply` every frame with the eased progress, last with exactly 1.
Action tween(float seconds, std::function<void(Node&, float progress)> apply, Ease ease = Ease::Linear);

Action sequence(std::vector<Action> actions);
/// Runs the actions side by side until the last has finished.
Action together(std::vector<Action> actions);
Action repeat(const Action& action, int times);
/// An instant action repeats once a frame. A decorative one marks its node as moved by ambient motion while it runs.
Action forever(Action action);

}  // namespace act
}  // namespace engine
