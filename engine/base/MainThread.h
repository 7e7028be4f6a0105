// How other threads hand work to the main thread.
#pragma once

#include <functional>

namespace engine {

/// Queues a task for the start of the next frame, paused or not. Any thread may call this.
void postToMainThread(std::function<void()> task);

/// Runs the tasks queued so far, in order. The director calls this once a frame.
void runMainThreadTasks();

/// Forgets the queued tasks; for shutdown, when what they refer to is going away.
void dropMainThreadTasks();

}  // namespace engine
