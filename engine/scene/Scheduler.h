// Steps the actions and timers of the nodes on stage, in the order in which they started.
#pragma once

#include <memory>
#include <vector>

namespace engine {

/// Sums of sixtieths of a second fall a hair short; times closer than this count as reached.
inline constexpr float TimeTolerance = 1e-4f;

/// Something that a node does over time.
class Task {
public:
    virtual ~Task() = default;
    virtual void step(float seconds) = 0;

    bool finished = false;  ///< Done or cancelled, for good.
    bool onStage = false;   ///< Its node is running; only then does it step.

private:
    friend class Scheduler;
    bool listed_ = false;
};

class Scheduler {
public:
    /// The task takes its first step in the next frame.
    void add(const std::shared_ptr<Task>& task);
    void step(float seconds);

private:
    std::vector<std::shared_ptr<Task>> tasks_;
};

}  // namespace engine
