// HTTP/1.1 on one port, which no client can hold up: every connection waits on a clock, and each address has a share.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace server {

struct HttpRequest {
    std::string method;
    /// The path and the query, as sent.
    std::string target;
    std::string contentType;
    /// Empty when the body was larger than the limit.
    std::string body;
    /// The body or the target was over its limit.
    bool isTooLarge = false;
};

struct HttpReply {
    int status = 200;
    std::string type;
    std::string body;
    /// When set, the file is sent in place of the body; a missing one makes a 404.
    std::filesystem::path file;
    /// Closes the connection in place of answering.
    bool breaksConnection = false;
};

struct HttpLimits {
    /// From a request's first byte to its last, head and body together.
    std::chrono::milliseconds wholeRequest{10'000};
    /// Waiting for a connection's first request, or for its next one.
    std::chrono::milliseconds idle{5'000};
    /// A client that takes nothing of a reply for so long is left.
    std::chrono::milliseconds stalledReply{10'000};
    /// Connections of one address at once. Those beyond are closed as they come.
    int connectionsPerAddress = 16;
    /// A larger body is read to its end, within reason, and handed on empty, since a client that is still sending
    /// misses the reply.
    std::size_t body = 4 << 20;
    std::size_t target = 8 << 10;
};

/// Serves from its construction to its destruction. The handler runs on the few threads that also move the bytes, any
/// number at once, and always with a whole request; while it waits, the other threads go on.
class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /// Port 0 takes a free one. Throws std::runtime_error when the address cannot be listened on.
    HttpServer(const std::string& address, int port, Handler handler, HttpLimits limits = {});
    /// Drops every connection at once, and waits for the handlers under way.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const;

private:
    class State;
    std::unique_ptr<State> state_;
};

/// Raises the soft limit of open files to the hard one, for a process that holds many connections. Gives the limit.
std::size_t raiseOpenFileLimit();

}  // namespace server
