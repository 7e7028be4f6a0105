// The actions and timers of a node.
#include <algorithm>
#include <utility>

#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Shares one set of names with the timers of schedule(), so scheduling this name there would
// replace the update callback.
constexpr std::string_view UpdateTimer = "engine.update";

}  // namespace

class Node::NodeTask : public Task {
public:
    /// An action has a tag, if only NoTag; a timer has none.
    std::optional<int> actionTag;
};

class Node::ActionTask : public NodeTask {
public:
    ActionTask(Node& node, Action action, int tag) : node_(node), action_(std::move(action)) { actionTag = tag; }

    void step(float seconds) override {
        // Started in the first step, not in runAction(), so the action sets out from the node's
        // state in that frame.
        if (!run_) run_ = action_.start(node_);
        if (run_->advance(node_, seconds, *this)) finished = true;
    }

private:
    Node& node_;
    Action action_;
    std::unique_ptr<ActionRun> run_;
};

class Node::TimerTask : public NodeTask {
public:
    std::string name;
    float interval = 0;
    bool repeats = false;
    std::function<void(float)> callback;

    void step(float seconds) override {
        elapsed_ += seconds;
        if (elapsed_ + TimeTolerance < interval) return;
        // Keeps the overshoot, so that the average rate holds: with an interval of 1, firing at
        // 1.25 leaves 0.25. The cap limits catching up after a long frame: 5 seconds leave 1, not
        // 4, so one extra call follows in the next step instead of a burst.
        elapsed_ = std::min<double>(elapsed_ - interval, interval);
        finished = !repeats;  // Before the call, so that the callback can schedule its own name anew.
        // The callback may schedule its own name again, and for a repeating timer addTimer() then
        // overwrites this very member. The copy keeps the running function alive.
        const auto held = callback;
        held(seconds);
    }

private:
    double elapsed_ = 0;
};

void Node::addTask(const std::shared_ptr<NodeTask>& task) {
    // Tasks that finish stay in the list until the next one is added, which is why the lookups
    // below test finished as well.
    std::erase_if(tasks_, [](const auto& old) { return old->finished; });
    tasks_.push_back(task);
    if (running_) Director::get().scheduler().add(task);
}

void Node::suspendOrResumeTasks() {
    for (const auto& task : tasks_) {
        // Off stage, the scheduler drops the task, but this list keeps it with its progress, so it
        // resumes where it stopped.
        task->onStage = running_;
        if (running_) Director::get().scheduler().add(task);
    }
}

void Node::cancelTasks() {
    for (const auto& task : std::exchange(tasks_, {})) task->finished = true;
    for (const NodePtr& child : children_) child->cancelTasks();
}

void Node::runAction(const Action& action, int tag) {
    addTask(std::make_shared<ActionTask>(*this, action, tag));
}

void Node::stopActionByTag(int tag) {
    // A timer's empty tag equals no int, so timers are never stopped here.
    for (const auto& task : tasks_) task->finished = task->finished || task->actionTag == tag;
}

void Node::stopAllActions() {
    for (const auto& task : tasks_) task->finished = task->finished || task->actionTag.has_value();
}

int Node::getNumberOfRunningActions() const {
    const auto isRunningAction = [](const auto& task) { return task->actionTag && !task->finished; };
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), isRunningAction));
}

Node::TimerTask* Node::findTimer(std::string_view name) const {
    for (const auto& task : tasks_) {
        if (task->actionTag || task->finished) continue;
        // The cast holds because a task without a tag can only be a TimerTask.
        auto* timer = static_cast<TimerTask*>(task.get());
        if (timer->name == name) return timer;
    }
    return nullptr;
}

void Node::addTimer(std::string_view name, float interval, bool repeats, std::function<void(float)> callback) {
    // A live timer is changed in place and keeps its elapsed time: one that has waited 1.5 of 2
    // seconds fires in the next step if its interval becomes 1.
    TimerTask* timer = findTimer(name);
    if (!timer) {
        const auto made = std::make_shared<TimerTask>();
        addTask(made);
        timer = made.get();
        timer->name = name;
    }
    timer->interval = interval;
    timer->repeats = repeats;
    timer->callback = std::move(callback);
}

void Node::schedule(std::string_view name, float interval, std::function<void()> callback) {
    addTimer(name, interval, true, [callback = std::move(callback)](float) { callback(); });
}

void Node::scheduleOnce(std::string_view name, float delay, std::function<void()> callback) {
    addTimer(name, delay, false, [callback = std::move(callback)](float) { callback(); });
}

void Node::unschedule(std::string_view name) {
    if (TimerTask* timer = findTimer(name)) timer->finished = true;
}

bool Node::isScheduled(std::string_view name) const {
    return findTimer(name) != nullptr;
}

void Node::scheduleUpdate() {
    // An interval of 0 fires in each step and passes on the frame's seconds.
    addTimer(UpdateTimer, 0, true, [this](float seconds) { update(seconds); });
}

void Node::unscheduleUpdate() {
    unschedule(UpdateTimer);
}

}  // namespace engine
