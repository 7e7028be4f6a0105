// Clients that hold a server's connections and never finish a request: for trials of how it serves everybody else.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace server::test {

struct CrowdSize {
    /// Send a request's head one byte at a time.
    int trickling = 0;
    /// Send nothing.
    int idle = 0;
    /// Send the head of a request with a body of `uploaded` bytes, and all of the body as fast as the server takes it
    /// but its last byte.
    int uploading = 0;
    /// Send the players' usual requests one after another without waiting for the replies, which they read at once.
    int pipelining = 0;
    /// What the pipelining connections send over and over in place of the players' mix, when given: such as
    /// "zv/getUserBattleNumTopListAction", a ranking, which costs the server more than the others.
    std::string pipelinedAction;
    std::chrono::milliseconds betweenBytes{2'000};
    std::size_t uploaded = 4'000'000;
    /// The connections of one loopback address. Each group gets its own, from `firstSource` on, so that all of them
    /// can be held within the server's share for each address.
    int perAddress = 16;
    std::string firstSource = "127.1.0.1";
};

/// Opens its connections to 127.0.0.1 at once, from a thread of its own, and opens anew each one that the server
/// closes, until it is destroyed.
class Crowd {
public:
    Crowd(int port, CrowdSize size);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// Blocks until every connection is open once, or the time is up. False then.
    bool awaitOpen(std::chrono::milliseconds time = std::chrono::seconds(10)) const;
    /// How many the server has closed so far.
    int closedByServer() const { return closed_; }
    /// How many times replies came: none, when no request is ever finished.
    int replies() const { return replies_; }
    /// The bytes of replies to the pipelining connections.
    std::size_t pipelinedReplies() const { return pipelinedReplies_; }

private:
    enum class Kind { Trickling, Idle, Uploading, Pipelining };
    struct Member {
        int socket = -1;
        Kind kind = Kind::Idle;
        std::string source;
        std::size_t sent = 0;
        std::chrono::steady_clock::time_point nextByte;
    };

    void open(Member& member);
    void run();
    void sendMore(Member& member);

    int port_;
    CrowdSize size_;
    std::vector<Member> members_;
    std::atomic<int> opened_ = 0;
    std::atomic<int> closed_ = 0;
    std::atomic<int> replies_ = 0;
    std::atomic<std::size_t> pipelinedReplies_ = 0;
    std::string uploadHead_;
    std::string pipeline_;
    std::atomic<bool> isEnding_ = false;
    std::thread thread_;
};

/// What honest players saw.
struct PlayFigures {
    int requests = 0;
    int unanswered = 0;
    double seconds = 0;
    /// Of the answered requests, in seconds.
    double medianTime = 0;
    double slowestPercentTime = 0;
    double slowestTime = 0;

    double rate() const { return seconds > 0 ? (requests - unanswered) / seconds : 0; }
};

/// How the players reach the server.
enum class Connections {
    /// A connection of its own for each request, as the game sends them.
    EachRequest,
    /// One connection for each player, kept from one request to the next, whose replies are read as soon as they come:
    /// a client as quick as the crowd's, so that the figures say what the server does and not what the client costs.
    Kept,
};

/// Players who do what the game does most, in turn: ask the time, send a summary, look at a ranking and at their
/// mail, as accounts 1 to `accounts`. A request that takes longer than `patience` counts as unanswered.
PlayFigures play(int port, int accounts, std::chrono::milliseconds time, int players = 10,
                 std::chrono::seconds patience = std::chrono::seconds(5),
                 Connections connections = Connections::EachRequest);

/// Posts the values as the game does, and gives whether the server said yes within the time.
bool isServed(int port, const std::string& action, const std::string& body, std::chrono::seconds patience);

/// A connection from a given loopback address, or -1.
int connectFrom(const std::string& source, int port);

/// True when the peer has closed the connection within the time, having sent nothing or only what `received` gets.
bool closesWithin(int socket, std::chrono::milliseconds time, std::string* received = nullptr);

}  // namespace server::test
