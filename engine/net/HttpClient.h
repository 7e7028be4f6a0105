// HTTP that does not hold up the frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpTransport.h"

namespace engine {

/// Sends requests in order on a worker thread, and hands their replies to the main thread. For the main thread only.
class HttpClient {
public:
    using ReplyHandler = std::function<void(const HttpResponse&)>;
    using Job = std::function<void(HttpTransport&)>;

    HttpClient();
    /// Cuts short the request under way. Handlers not yet called never are.
    ~HttpClient();

    /// The handler is called once, never from within this call, and is only ever touched on the main thread.
    void post(std::string url, std::string body, ReplyHandler handler);

    /// Runs a job on the worker thread in its turn, for work that is more than one exchange.
    void run(Job job);

    /// False until every job has ended and every reply has been posted to the main thread.
    bool isIdle() const;

private:
    void work();

    /// In the order of the requests. Posted replies hold it weakly, since they may outlive the client.
    std::shared_ptr<std::deque<ReplyHandler>> handlers_ = std::make_shared<std::deque<ReplyHandler>>();
    HttpTransport transport_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    /// The job under way stays at the front until it has ended.
    std::deque<Job> jobs_;
    std::thread worker_;
};

}  // namespace engine
