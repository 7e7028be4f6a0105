/*
 * Builds each action as a description whose `start` makes a fresh run for one node, so that
 * playing state lives in the run and never in the action. The leaf actions are tweens, which count
 * time and hand eased progress to a function that changes the node. Composite runs pass a frame's
 * seconds down to their children: an empty result means still busy, a number is unspent time,
 * which a sequence gives to its next action within the same frame. Composites test `task.finished`
 * after every child step, because a callback may have cancelled the task.
 */
#include "engine/scene/Action.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine::act {
namespace {

using Apply = std::function<void(Node&, float progress)>;

class TweenRun : public ActionRun {
public:
    TweenRun(float duration, Ease ease, Apply apply) : duration_(duration), ease_(ease), apply_(std::move(apply)) {}

    std::optional<float> advance(Node& node, float seconds, const Task&) override {
        elapsed_ += seconds;
        // Summed frame times can fall a hair short of the duration, and the tolerance saves a
        // needless extra frame. With a duration of 0 the first step is already the last, so the
        // division below is not reached.
        const bool done = elapsed_ + TimeTolerance >= duration_;
        // The last step bypasses the curve and passes exactly 1, so even a Step ease arrives.
        apply_(node, done ? 1 : applyEase(ease_, static_cast<float>(elapsed_ / duration_)));
        if (!done) return std::nullopt;
        // A 0.5 s tween that reaches 0.51 gives back 0.01. Finishing early by the tolerance would
        // give a negative rest, which the clamp makes 0; it also keeps a run from returning more
        // time than it was given.
        return std::clamp(static_cast<float>(elapsed_ - duration_), 0.f, seconds);
    }

private:
    double duration_;
    double elapsed_ = 0;
    Ease ease_;
    Apply apply_;
};

using ActionList = std::shared_ptr<const std::vector<Action>>;

class SequenceRun : public ActionRun {
public:
    explicit SequenceRun(ActionList actions) : actions_(std::move(actions)) {}

    std::optional<float> advance(Node& node, float seconds, const Task& task) override {
        while (next_ < actions_->size()) {
            // Started only when its turn comes, so it reads the values that the actions before it
            // left on the node.
            if (!current_) current_ = (*actions_)[next_].start(node);
            const std::optional<float> leftOver = current_->advance(node, seconds, task);
            if (!leftOver || task.finished) return std::nullopt;
            seconds = *leftOver;
            current_.reset();
            // The next action starts in the next frame and the time left over is dropped. The flag
            // of the very first action is not consulted.
            if (++next_ < actions_->size() && (*actions_)[next_].waitsAFrame) return std::nullopt;
        }
        // An empty list comes straight here and gives back all its time.
        return seconds;
    }

private:
    ActionList actions_;
    std::size_t next_ = 0;
    std::unique_ptr<ActionRun> current_;
};

class TogetherRun : public ActionRun {
public:
    // All runs start before any advances, so each reads the node as it was before the group
    // changed it.
    TogetherRun(const std::vector<Action>& actions, Node& node) {
        for (const Action& action : actions) runs_.push_back(action.start(node));
    }

    std::optional<float> advance(Node& node, float seconds, const Task& task) override {
        float leftOver = seconds;
        for (std::unique_ptr<ActionRun>& run : runs_) {
            if (const std::optional<float> rest = run->advance(node, seconds, task)) {
                // The group is done when its slowest member is: with rests of 0.08 and 0.03 in the
                // final frame, 0.03 is left.
                leftOver = std::min(leftOver, *rest);
                run.reset();
            }
            if (task.finished) return std::nullopt;
        }
        // Finished runs are nulled in the loop and erased only here, so that the loop's iterators
        // stay valid.
        std::erase(runs_, nullptr);
        return runs_.empty() ? std::optional(leftOver) : std::nullopt;
    }

private:
    std::vector<std::unique_ptr<ActionRun>> runs_;
};

class ForeverRun : public ActionRun {
public:
    ForeverRun(Action action, Node& node) : action_(std::move(action)) {
        // The mark belongs to this run, so the node counts as ambient until the run is destroyed.
        if (action_.decorative) mark_.emplace(node);
    }

    std::optional<float> advance(Node& node, float seconds, const Task& task) override {
        // A pass begun in an earlier frame hands its rest to a new pass at once, so a loop keeps
        // its rhythm. Every pass calls `start` again and so begins from where the last one left
        // the node: a looped moveBy travels on and on.
        for (;;) {
            const bool startsNow = !current_;
            if (startsNow) current_ = action_.start(node);
            const std::optional<float> leftOver = current_->advance(node, seconds, task);
            if (!leftOver || task.finished) return std::nullopt;
            current_.reset();
            if (startsNow) return std::nullopt;  // A whole pass within one frame: the next waits for the next.
            seconds = *leftOver;
        }
    }

private:
    Action action_;
    std::unique_ptr<ActionRun> current_;
    std::optional<AmbientMark> mark_;
};

/// A tween whose `begin` looks at the node when the action starts and returns how to change it from there.
template <typename Begin>
Action tweenFrom(float seconds, Ease ease, Begin begin) {
    // `begin` runs once per run, so whatever state its result carries is not shared between nodes
    // or passes.
    return {[=](Node& node) { return std::make_unique<TweenRun>(seconds, ease, begin(node)); }};
}

Action decorative(Action action) {
    action.decorative = true;
    return action;
}

bool allDecorative(const std::vector<Action>& actions) {
    // True for an empty list as well.
    return std::all_of(actions.begin(), actions.end(), [](const Action& action) { return action.decorative; });
}

/// Exact at both ends.
template <typename T>
T between(T from, T to, float progress) {
    // The sum can miss `to` by a rounding error, hence the special case. Progress outside 0 to 1,
    // as the Back curves give, extrapolates.
    return progress == 1 ? to : from + (to - from) * progress;
}

/// Follows `path`, shifted by however far anything else moves the node meanwhile.
Apply follow(const Node& mover, std::function<Vec2(float)> path) {
    return [path = std::move(path), last = mover.getPosition(), shift = Vec2{}](Node& node, float progress) mutable {
        // Whatever moved the node since the last step is added to the shift. If this run left it
        // at x = 10 and it now stands at 13, the shift grows by 3, and a path value of 20 puts it
        // at 23. This is how simultaneous moves add up.
        shift += node.getPosition() - last;
        last = path(progress) + shift;
        node.setPosition(last);
    };
}

Apply followLine(const Node& node, Vec2 target) {
    return follow(node, [from = node.getPosition(), target](float t) { return between(from, target, t); });
}

Apply turn(float from, float to) {
    return [=](Node& node, float t) { node.setRotation(between(from, to, t)); };
}

}  // namespace

Action tween(float seconds, Apply apply, Ease ease) {
    return tweenFrom(seconds, ease, [apply = std::move(apply)](Node&) { return apply; });
}

Action delay(float seconds) {
    Action action = decorative(tween(seconds, [](Node&, float) {}));
    // Without the flag, a delay of 0 inside a sequence would finish in the frame that reached it.
    action.waitsAFrame = seconds <= 0;
    return action;
}

Action call(std::function<void()> callback) {
    // A tween of length 0 applies once, so the callback runs once per run. It is not decorative,
    // and neither is a sequence that contains it.
    return tween(0, [callback = std::move(callback)](Node&, float) {
        if (callback) callback();
    });
}

Action removeSelf() {
    return tween(0, [](Node& node, float) { node.removeFromParent(); });
}

Action show() {
    return tween(0, [](Node& node, float) { node.setVisible(true); });
}

Action hide() {
    return tween(0, [](Node& node, float) { node.setVisible(false); });
}

Action moveTo(float seconds, Vec2 target, Ease ease) {
    return decorative(tweenFrom(seconds, ease, [target](Node& node) { return followLine(node, target); }));
}

Action moveBy(float seconds, Vec2 offset, Ease ease) {
    return decorative(
        tweenFrom(seconds, ease, [offset](Node& node) { return followLine(node, node.getPosition() + offset); }));
}

Action jumpBy(float seconds, Vec2 offset, float height, int jumps) {
    return decorative(tweenFrom(seconds, Ease::Linear, [=](Node& node) {
        return follow(node, [=, from = node.getPosition()](float t) {
            // Each jump is a parabola that peaks at `height` when its phase is 0.5. With 2 jumps,
            // t = 0.25 is the top of the first and t = 0.5 touches down between them; at t = 1 the
            // phase is 0 again, so the node lands on the offset.
            const float phase = std::fmod(t * static_cast<float>(jumps), 1.f);
            return from + offset * t + Vec2{0, 4 * height * phase * (1 - phase)};
        });
    }));
}

Action scaleTo(float seconds, float scale, Ease ease) {
    return scaleTo(seconds, {scale, scale}, ease);
}

Action scaleTo(float seconds, Vec2 scale, Ease ease) {
    return decorative(tweenFrom(seconds, ease, [scale](Node& first) {
        return [from = Vec2{first.getScaleX(), first.getScaleY()}, scale](Node& node, float t) {
            const Vec2 now = between(from, scale, t);
            node.setScale(now.x, now.y);
        };
    }));
}

Action rotateTo(float seconds, float degrees, Ease ease) {
    return decorative(tweenFrom(seconds, ease, [degrees](Node& node) {
        // The remainder lies within -180 to 180, and the start is restated to be that far from the
        // target. From 350 to 10 it is 20, so the turn runs from -10 to 10 rather than back
        // through 340 degrees.
        return turn(degrees - std::remainder(degrees - node.getRotation(), 360.f), degrees);
    }));
}

Action rotateBy(float seconds, float degrees, Ease ease) {
    // The angle is not wrapped: 720 makes two full turns.
    return decorative(tweenFrom(
        seconds, ease, [degrees](Node& node) { return turn(node.getRotation(), node.getRotation() + degrees); }));
}

Action fadeTo(float seconds, int opacity, Ease ease) {
    return decorative(tweenFrom(seconds, ease, [to = static_cast<float>(opacity)](Node& first) {
        return [from = static_cast<float>(first.getOpacity()), to](Node& node, float t) {
            // A curve that overshoots can leave 0 to 255 here; `setOpacity` clamps it.
            node.setOpacity(static_cast<int>(std::lround(between(from, to, t))));
        };
    }));
}

Action fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}

Action fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

Action tintTo(float seconds, Color color) {
    return decorative(tweenFrom(seconds, Ease::Linear, [color](Node& first) {
        return [from = first.getColor(), color](Node& node, float t) { node.setColor(mix(from, color, t)); };
    }));
}

Action flip(float seconds, float fromDegrees, float toDegrees) {
    // Both angles are given because the node keeps only the cosine and cannot report its angle.
    return decorative(
        tween(seconds, [=](Node& node, float t) { node.setFlipAngle(between(fromDegrees, toDegrees, t)); }));
}

Action sequence(std::vector<Action> actions) {
    // Must be worked out before the list is moved from.
    const bool decorates = allDecorative(actions);
    const ActionList list = std::make_shared<std::vector<Action>>(std::move(actions));
    Action action{[list](Node&) { return std::make_unique<SequenceRun>(list); }};
    action.decorative = decorates;
    return action;
}

Action together(std::vector<Action> actions) {
    const bool decorates = allDecorative(actions);
    const ActionList list = std::make_shared<std::vector<Action>>(std::move(actions));
    Action action{[list](Node& node) { return std::make_unique<TogetherRun>(*list, node); }};
    action.decorative = decorates;
    return action;
}

Action repeat(const Action& action, int times) {
    // A count of 0 or less gives an empty sequence, which ends at once. Instant actions repeated
    // this way all run in one frame, unlike in `forever`.
    return sequence(std::vector<Action>(std::max(times, 0), action));
}

Action forever(Action action) {
    // The run never reports an end, so nothing placed after it in a sequence is reached.
    return {[action = std::move(action)](Node& node) { return std::make_unique<ForeverRun>(action, node); }};
}

}  // namespace engine::act
