/*
 * Collects tasks under a mutex and runs them outside it.
 */
#include "engine/base/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex queueMutex;
std::vector<std::function<void()>> queue;

std::vector<std::function<void()>> takeQueue() {
    const std::lock_guard lock(queueMutex);
    return std::exchange(queue, {});
}

}  // namespace

void postToMainThread(std::function<void()> task) {
    const std::lock_guard lock(queueMutex);
    queue.push_back(std::move(task));
}

void runMainThreadTasks() {
    // The queue is emptied before the first task runs, so a task may post another, which waits for
    // the next call.
    for (const auto& task : takeQueue()) task();
}

void dropMainThreadTasks() {
    takeQueue();
}

}  // namespace engine
