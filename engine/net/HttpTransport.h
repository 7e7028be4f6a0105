// HTTP requests, their replies, and the blocking exchange between the two.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpRequest {
    std::string url;
    /// The request is a POST when it has a body, even an empty one, and else a GET.
    std::optional<std::string> body;
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);
    /// For the whole exchange.
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
    std::uint64_t maxReplySize = 16 << 20;
    /// When set, takes the reply piece by piece in place of `HttpResponse::body`; false gives the transfer up.
    /// `total` is the announced size, or 0.
    std::function<bool(std::string_view piece, std::uint64_t total)> receive;
};

struct HttpResponse {
    /// The whole reply arrived, with a status of 2xx.
    bool succeeded = false;
    /// 0 when the server did not answer.
    long status = 0;
    std::string body;
    std::string error;
};

/// Makes one blocking HTTP exchange at a time, which another thread can cut short.
class HttpTransport {
public:
    HttpTransport();
    ~HttpTransport();

    HttpResponse perform(const HttpRequest& request);

    /// Fails the exchange under way and every later one. May be called from any thread.
    void abort();
    bool isAborted() const { return aborted_; }

private:
    std::unique_ptr<void, void (*)(void*)> multi_;
    std::atomic<bool> aborted_ = false;
};

}  // namespace engine
