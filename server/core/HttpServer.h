// HTTP/1.1 on one port, which no client can hold up: every connection waits on a clock, each address has a share of
// the connections and of the handler's turns, and what requests hold in memory together has a budget.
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
    std::string body;
    /// The target was over its limit. A body over its own never comes this far.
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
    /// Connections of one address at once. A new one beyond them takes the place of the address's connection that has
    /// waited longest for a request, or is closed when all of them are busy. Likewise, when the open files run short,
    /// a new one takes the place of the connection of any address that has waited longest.
    int connectionsPerAddress = 16;
    /// A larger body is refused with 413 and its connection closed: at its head when the client waits to be asked for
    /// it, or is past all reason; else once it has been read, so that a client that is still sending hears the
    /// refusal. It is counted in the budget at the limit meanwhile, and none of it is kept.
    std::size_t body = 4 << 20;
    std::size_t target = 8 << 10;
    /// What the bodies being read and the replies being sent may hold together; 0 for `memoryBudgetOfThisMachine()`.
    /// A large body waits until it fits, and a request waits for room for its reply before it is carried out; either
    /// is refused with 503 if its request's time runs out first.
    std::size_t memory = 0;
};

/// Serves from its construction to its destruction. The network threads move the bytes; the handler runs on a thread
/// of its own, one request at a time, with a whole request. Each address takes its turn, and a connection gets a turn
/// for one request at a time; one that sends request after request without waiting for the replies waits behind
/// those that do not, with a sixteenth of the handler's time while they are served.
class HttpServer {
public:
    /// Takes the request as its own, so that a body is held once.
    using Handler = std::function<HttpReply(HttpRequest)>;

    /// Port 0 takes a free one. Throws std::runtime_error when the address cannot be listened on.
    HttpServer(const std::string& address, int port, Handler handler, HttpLimits limits = {});
    /// Drops every connection at once, and waits for the handler under way.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const;
    /// What requests hold in memory now: within the budget, or over it by a small body or one reply.
    std::size_t memoryHeld() const;
    /// The connections that wait for a request, their clocks running.
    std::size_t idleConnections() const;

private:
    class State;
    std::unique_ptr<State> state_;
};

/// A sixteenth of the machine's memory, but no less than 64 MiB and no more than 1 GiB.
std::size_t memoryBudgetOfThisMachine();

/// Raises the soft limit of open files to the hard one, for a process that holds many connections. Gives the limit
/// now in force, or 0 when it cannot be read.
std::size_t raiseOpenFileLimit();

/// The clock of every server's deadlines in the process: the steady clock, unless a test holds it. Held, it stands
/// still and moves only by `advance`, so that a test decides when a deadline passes.
class DeadlineClock {
public:
    using duration = std::chrono::steady_clock::duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<DeadlineClock>;
    static constexpr bool is_steady = true;

    static time_point now();
    static bool isHeld();

    static void hold();
    static void advance(duration time);
    /// Servers started while the clock was held must be gone.
    static void release();
};

}  // namespace server
