/*
 * One worker thread runs the jobs in the order in which they were queued, and post() wraps a
 * request in such a job whose reply goes back to the main thread. The handlers wait in a queue of
 * their own in the same order, so the front one belongs to the reply that has just arrived.
 */
#include "engine/net/HttpClient.h"

#include <utility>

#include "engine/base/MainThread.h"

namespace engine {

HttpClient::HttpClient() : worker_([this] { work(); }) {}

HttpClient::~HttpClient() {
    {
        // Without the lock the abort could fall between the worker's test of its condition and its
        // sleep, and the notification would be lost.
        const std::lock_guard lock(mutex_);
        transport_.abort();
    }
    changed_.notify_one();
    worker_.join();
}

void HttpClient::post(std::string url, std::string body, ReplyHandler handler) {
    handlers_->push_back(std::move(handler));
    run([request = HttpRequest{.url = std::move(url), .body = std::move(body)},
         waiting = std::weak_ptr(handlers_)](HttpTransport& transport) {
        postToMainThread([waiting, response = transport.perform(request)] {
            const auto handlers = waiting.lock();
            if (!handlers) return;
            const ReplyHandler next = std::move(handlers->front());
            handlers->pop_front();
            if (next) next(response);
        });
    });
}

void HttpClient::run(Job job) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    changed_.notify_one();
}

bool HttpClient::isIdle() const {
    const std::lock_guard lock(mutex_);
    return jobs_.empty();
}

void HttpClient::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return transport_.isAborted() || !jobs_.empty(); });
        if (transport_.isAborted()) return;
        const Job job = std::move(jobs_.front());
        // The job runs unlocked, so that run() and isIdle() do not block the main thread for a
        // whole exchange.
        lock.unlock();
        job(transport_);
        lock.lock();
        jobs_.pop_front();
    }
}

}  // namespace engine
