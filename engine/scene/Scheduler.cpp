#include "engine/scene/Scheduler.h"

#include <utility>

namespace engine {

void Scheduler::add(const std::shared_ptr<Task>& task) {
    task->onStage = true;
    if (!std::exchange(task->listed_, true)) tasks_.push_back(task);
}

void Scheduler::step(float seconds) {
    // By index and only up to the present end: a step may add tasks, and those wait for the next frame.
    for (std::size_t i = 0, count = tasks_.size(); i < count; ++i) {
        Task& task = *tasks_[i];
        if (task.onStage && !task.finished) task.step(seconds);
    }
    // Freeing a task frees what its callback captured, which may do anything; so the list is put in order first.
    std::vector<std::shared_ptr<Task>> dropped;
    for (std::shared_ptr<Task>& task : tasks_) {
        task->listed_ = task->onStage && !task->finished;
        if (!task->listed_) dropped.push_back(std::move(task));
    }
    std::erase(tasks_, nullptr);
}

}  // namespace engine
