// Clients that hold connections open and never finish: the server cuts them off, and serves everybody else meanwhile.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "server/core/HttpServer.h"
#include "tests/server/Crowd.h"
#include "tests/server/GameClient.h"
#include "tests/support/TemporaryFolder.h"

namespace server::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* Get = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void sendText(int socket, const std::string& text) {
    ASSERT_EQ(send(socket, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

/// What comes until the end of a reply whose body begins so, as soon as it comes, or for two seconds.
std::string replyOn(int socket, const std::string& body = "ok") {
    std::string received;
    const Clock::time_point end = Clock::now() + 2s;
    while (received.find("\r\n\r\n" + body) == std::string::npos && Clock::now() < end) {
        pollfd watched{.fd = socket, .events = POLLIN};
        if (poll(&watched, 1, 20) <= 0) continue;
        std::array<char, 4096> bytes{};
        const ssize_t size = recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (size == 0) break;
        if (size > 0) received.append(bytes.data(), static_cast<std::size_t>(size));
    }
    return received;
}

/// Holds the servers' clocks for as long as it lives, so that a deadline passes when the test moves them on, and only
/// then: nothing that the machine does meanwhile can make one pass early or late.
class HeldClock {
public:
    HeldClock() { DeadlineClock::hold(); }
    ~HeldClock() { DeadlineClock::release(); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;

    /// Lets the network threads see the time, and what came, before the test looks.
    static void advance(DeadlineClock::duration time) {
        DeadlineClock::advance(time);
        std::this_thread::sleep_for(30ms);
    }
};

/// Holds the limit of open files low while it lives, so that a server made meanwhile takes itself to have few.
class FewFiles {
public:
    /// Leaves a server 64 connections, beside the files that it keeps for itself.
    FewFiles() {
        getrlimit(RLIMIT_NOFILE, &before_);
        rlimit few = before_;
        few.rlim_cur = 128;
        setrlimit(RLIMIT_NOFILE, &few);
    }
    ~FewFiles() { setrlimit(RLIMIT_NOFILE, &before_); }
    FewFiles(const FewFiles&) = delete;
    FewFiles& operator=(const FewFiles&) = delete;

    static constexpr std::size_t Connections = 64;

private:
    rlimit before_{};
};

/// Until so many connections wait for a request, their clocks running.
void awaitIdle(const HttpServer& server, std::size_t count) {
    for (int i = 0; i < 500 && server.idleConnections() != count; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server.idleConnections(), count);
}

/// A server with short clocks, which answers "ok" to anything but "/big".
class Limits : public testing::Test {
protected:
    Limits() { raiseOpenFileLimit(); }

    static constexpr std::size_t BigReply = 64 << 20;
    static HttpReply ok(const HttpRequest& request) {
        return {.type = "text/plain", .body = request.target == "/big" ? std::string(BigReply, 'x') : "ok"};
    }

    HeldClock clock_;
    HttpLimits limits_{.wholeRequest = 1'000ms, .idle = 400ms, .stalledReply = 500ms, .connectionsPerAddress = 4};
    HttpServer server_{"127.0.0.1", 0, ok, limits_};
};

TEST_F(Limits, ARequestMustBeWholeInTimeThoughEachByteComesSoon) {
    const int socket = connectFrom("127.1.0.1", server_.port());
    awaitIdle(server_, 1);
    sendText(socket, "G");
    awaitIdle(server_, 0);
    // A byte every 150 ms, well within the idle time: a clock that each byte restarted would never close it.
    for (const char byte : std::string(Get).substr(1, 6)) {
        HeldClock::advance(150ms);
        sendText(socket, std::string(1, byte));
        ASSERT_FALSE(closesWithin(socket, 0ms));
    }
    HeldClock::advance(100ms);
    EXPECT_TRUE(closesWithin(socket, 2s));
    close(socket);
}

TEST_F(Limits, AnIdleConnectionIsClosedBeforeItsFirstRequestAndAfterItsLast) {
    const int silent = connectFrom("127.1.0.1", server_.port());
    awaitIdle(server_, 1);
    HeldClock::advance(350ms);
    EXPECT_FALSE(closesWithin(silent, 50ms));
    HeldClock::advance(100ms);
    EXPECT_TRUE(closesWithin(silent, 2s)) << "left for the whole request's time";
    close(silent);

    // Two requests in turn on one connection, the second with a body that waits to be asked for.
    const int kept = connectFrom("127.1.0.1", server_.port());
    sendText(kept, Get);
    EXPECT_NE(replyOn(kept).find("HTTP/1.1 200"), std::string::npos);
    sendText(kept, "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n");
    std::string received;
    EXPECT_FALSE(closesWithin(kept, 100ms, &received));
    EXPECT_EQ(received, "HTTP/1.1 100 Continue\r\n\r\n");
    sendText(kept, "a=1");
    EXPECT_NE(replyOn(kept).find("HTTP/1.1 200"), std::string::npos);
    awaitIdle(server_, 1);
    HeldClock::advance(350ms);
    EXPECT_FALSE(closesWithin(kept, 50ms));
    HeldClock::advance(100ms);
    EXPECT_TRUE(closesWithin(kept, 2s));
    close(kept);
}

TEST_F(Limits, ARequestOfHttp10IsAnsweredInHttp10) {
    const int socket = connectFrom("127.1.0.1", server_.port());
    sendText(socket, "GET / HTTP/1.0\r\n\r\n");
    std::string received;
    EXPECT_TRUE(closesWithin(socket, 2s, &received));
    EXPECT_TRUE(received.starts_with("HTTP/1.0 200")) << received;
    EXPECT_NE(received.find("\r\n\r\nok"), std::string::npos);
    close(socket);
}

TEST_F(Limits, AServerThatCannotListenSaysWhereAndWhy) {
    const std::string taken = "port " + std::to_string(server_.port());
    const std::pair<int, std::string> cases[] = {{server_.port(), taken}, {70'000, "port 70000: no such port"}};
    for (const auto& [port, message] : cases) {
        try {
            const HttpServer other("127.0.0.1", port, ok);
            ADD_FAILURE() << port << " was listened on";
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find(message), std::string::npos) << failure.what();
            EXPECT_GT(std::string(failure.what()).size(), 40U) << "a cause";
        }
    }
}

TEST_F(Limits, AClientThatStopsTakingAReplyIsLeft) {
    const int socket = connectFrom("127.1.0.1", server_.port());
    sendText(socket, "GET /big HTTP/1.1\r\nHost: a\r\n\r\n");
    // Until the reply is made, which a busy machine may take a while over, and the buffers between them are full: the
    // reply's clock starts only when it is sent.
    for (int i = 0; i < 500 && server_.memoryHeld() < BigReply; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_GE(server_.memoryHeld(), BigReply);
    std::this_thread::sleep_for(300ms);
    HeldClock::advance(600ms);
    std::string received;
    EXPECT_TRUE(closesWithin(socket, 5s, &received));
    EXPECT_LT(received.size(), BigReply);
    close(socket);
}

TEST_F(Limits, AReplyThatEndsTheConnectionArrivesWholeThoughTheClientSendsMore) {
    const int socket = connectFrom("127.1.0.1", server_.port());
    constexpr int SmallWindow = 64 << 10;
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &SmallWindow, sizeof SmallWindow);
    sendText(socket, "GET /big HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    // Most of the reply is still on its way when the next request comes, as with a client that sends ahead.
    std::this_thread::sleep_for(100ms);
    sendText(socket, Get);
    std::size_t received = 0;
    std::vector<char> block(1 << 20);
    ssize_t size = 0;
    while ((size = recv(socket, block.data(), block.size(), 0)) > 0) received += size;
    EXPECT_EQ(size, 0) << "the connection was reset";
    EXPECT_GT(received, BigReply);
    close(socket);
}

TEST_F(Limits, AnAddressAtItsShareMakesRoomWithItsLongestIdleConnection) {
    // Four idle ones, the first the longest.
    std::vector<int> idle;
    for (int i = 0; i < 4; ++i) {
        idle.push_back(connectFrom("127.1.0.1", server_.port()));
        awaitIdle(server_, idle.size());
    }
    const int honest = connectFrom("127.1.0.1", server_.port());
    sendText(honest, Get);
    EXPECT_NE(replyOn(honest).find("\r\n\r\nok"), std::string::npos);
    close(honest);
    // One so young that its client may still be about to ask has a moment more.
    EXPECT_FALSE(closesWithin(idle[0], 50ms));
    HeldClock::advance(100ms);
    EXPECT_TRUE(closesWithin(idle[0], 1s)) << "the longest idle one made room";
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(closesWithin(idle[i], 0ms)) << i;
    awaitIdle(server_, 3);

    // Once all of them are busy with a request, a new one is closed as it comes, and another address is served.
    const int busy = connectFrom("127.1.0.1", server_.port());
    awaitIdle(server_, 4);
    for (int i = 1; i < 4; ++i) sendText(idle[i], "GET / HT");
    sendText(busy, "GET / HT");
    awaitIdle(server_, 0);
    idle[0] = connectFrom("127.1.0.1", server_.port());
    EXPECT_TRUE(closesWithin(idle[0], 1s));
    const int other = connectFrom("127.1.0.2", server_.port());
    sendText(other, Get);
    EXPECT_NE(replyOn(other).find("\r\n\r\nok"), std::string::npos);
    close(other);
    for (const int socket : idle) close(socket);
    close(busy);
}

/// A server of few files, which answers "ok".
class ShortOfFiles : public testing::Test {
protected:
    ShortOfFiles() {
        raiseOpenFileLimit();
        const FewFiles few;
        server_.emplace(
            "127.0.0.1", 0, [](const HttpRequest&) { return HttpReply{.type = "text/plain", .body = "ok"}; },
            HttpLimits{.wholeRequest = 1'000ms, .idle = 400ms});
    }

    HeldClock clock_;
    std::optional<HttpServer> server_;
};

TEST_F(ShortOfFiles, TheLongestIdleConnectionOfAnyAddressMakesRoom) {
    // Four to an address, well within each address's share.
    std::vector<int> idle;
    for (std::size_t i = 0; i < FewFiles::Connections; ++i) {
        idle.push_back(connectFrom("127.1.0." + std::to_string(1 + i / 4), server_->port()));
        awaitIdle(*server_, idle.size());
    }
    // The new one waits while the longest idle is so young that its client may still be about to ask.
    const int honest = connectFrom("127.1.1.1", server_->port());
    sendText(honest, "GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    std::string received;
    EXPECT_FALSE(closesWithin(honest, 50ms, &received));
    EXPECT_EQ(received, "");
    EXPECT_FALSE(closesWithin(idle[0], 0ms));
    HeldClock::advance(100ms);
    EXPECT_NE(replyOn(honest).find("\r\n\r\nok"), std::string::npos);
    EXPECT_TRUE(closesWithin(honest, 1s)) << "its place is free";
    close(honest);
    EXPECT_TRUE(closesWithin(idle[0], 1s)) << "the longest idle one made room";
    for (std::size_t i = 1; i < idle.size(); ++i) EXPECT_FALSE(closesWithin(idle[i], 0ms)) << i;

    // Once every connection is busy with a request, a new one is closed as it comes.
    idle[0] = connectFrom("127.1.0.1", server_->port());
    awaitIdle(*server_, FewFiles::Connections);
    for (const int socket : idle) sendText(socket, "GET / HT");
    awaitIdle(*server_, 0);
    const int refused = connectFrom("127.1.1.1", server_->port());
    EXPECT_TRUE(closesWithin(refused, 1s, &received));
    EXPECT_EQ(received, "");
    close(refused);
    for (const int socket : idle) close(socket);
}

TEST(OneToAnAddress, ARequestAlreadySentIsAnsweredWhateverMakesRoom) {
    raiseOpenFileLimit();
    const HttpServer server("127.0.0.1", 0,
                            [](const HttpRequest&) { return HttpReply{.type = "text/plain", .body = "ok"}; },
                            {.connectionsPerAddress = 1});
    // Each one that asks is the address's only connection, and makes room for the next, which may come while the
    // request is read, or is in hand: a server that left then would close on it.
    int unanswered = 0;
    for (int i = 0; i < 1000; ++i) {
        const int asking = connectFrom("127.1.0.1", server.port());
        sendText(asking, "GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
        const int next = connectFrom("127.1.0.1", server.port());
        if (replyOn(asking).find("\r\n\r\nok") == std::string::npos) ++unanswered;
        // Its place is free once it is closed.
        closesWithin(asking, 1s);
        close(asking);
        close(next);
    }
    EXPECT_EQ(unanswered, 0);
}

/// A server whose handler takes its time: "/wait" until the test lets it go, anything else two milliseconds. It notes
/// the order in which it serves, and answers "/large" with a body larger than the sockets' buffers hold.
class SlowHandler : public testing::Test {
protected:
    SlowHandler() { raiseOpenFileLimit(); }
    ~SlowHandler() override { letGo(); }

    HttpReply serve(const HttpRequest& request) {
        if (request.target == "/wait") {
            std::unique_lock lock(mutex_);
            isWaiting_ = true;
            wake_.notify_all();
            wake_.wait_for(lock, 10s, [this] { return isLetGo_; });
        } else {
            std::this_thread::sleep_for(2ms);
        }
        const std::lock_guard lock(mutex_);
        served_.push_back(request.target);
        return {.type = "text/plain",
                .body = request.target.starts_with("/large") ? std::string(LargeReply, 'x') : "ok"};
    }

    static constexpr std::size_t LargeReply = 32 << 20;

    bool awaitWaiting() {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, 5s, [this] { return isWaiting_; });
    }

    void letGo() {
        const std::lock_guard lock(mutex_);
        isLetGo_ = true;
        wake_.notify_all();
    }

    std::vector<std::string> served() {
        const std::lock_guard lock(mutex_);
        return served_;
    }

    /// Sixteen addresses, each sending far more requests than it waits for, past the few of each that take their turns
    /// with the others, however busy the machine. Lets the handler go.
    std::vector<int> sendAhead() {
        letGo();
        std::string ahead;
        for (int i = 0; i < 200; ++i) ahead += "GET /ahead HTTP/1.1\r\nHost: a\r\n\r\n";
        std::vector<int> pipelining;
        for (int i = 0; i < 16; ++i) {
            pipelining.push_back(connectFrom("127.1.0." + std::to_string(1 + i), server_.port()));
            sendText(pipelining.back(), ahead);
        }
        std::this_thread::sleep_for(300ms);
        for (int i = 0; i < 500 && served().size() < 16 * 8; ++i) std::this_thread::sleep_for(10ms);
        return pipelining;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool isWaiting_ = false;
    bool isLetGo_ = false;
    std::vector<std::string> served_;
    HeldClock clock_;
    HttpServer server_{"127.0.0.1",
                       0,
                       [this](const HttpRequest& request) { return serve(request); },
                       {.wholeRequest = 1'000ms, .idle = 400ms}};
};

TEST_F(SlowHandler, TheNetworkGoesOnWhileAHandlerWaits) {
    // More waiting requests than there are network threads.
    std::vector<int> waiting;
    for (int i = 0; i < 8; ++i) {
        waiting.push_back(connectFrom("127.1.0." + std::to_string(1 + i), server_.port()));
        sendText(waiting.back(), "GET /wait HTTP/1.1\r\nHost: a\r\n\r\n");
    }
    ASSERT_TRUE(awaitWaiting());

    // New connections are taken and read: one that is no HTTP is refused, one that trickles and one that sends
    // nothing are cut off on time.
    const int garbage = connectFrom("127.1.1.1", server_.port());
    sendText(garbage, "NOT HTTP\r\n\r\n");
    std::string refusal;
    EXPECT_TRUE(closesWithin(garbage, 2s, &refusal));
    EXPECT_TRUE(refusal.starts_with("HTTP/1.1 400")) << refusal;
    const int trickling = connectFrom("127.1.1.2", server_.port());
    const int silent = connectFrom("127.1.1.3", server_.port());
    awaitIdle(server_, 2);
    sendText(trickling, "GET / HT");
    awaitIdle(server_, 1);
    HeldClock::advance(300ms);
    sendText(trickling, "TP/1.1\r\n");
    HeldClock::advance(300ms);
    EXPECT_TRUE(closesWithin(silent, 2s));
    EXPECT_FALSE(closesWithin(trickling, 0ms));
    HeldClock::advance(500ms);
    EXPECT_TRUE(closesWithin(trickling, 2s));

    letGo();
    for (const int socket : waiting) {
        EXPECT_NE(replyOn(socket).find("\r\n\r\nok"), std::string::npos);
        close(socket);
    }
    for (const int socket : {garbage, trickling, silent}) close(socket);
}

TEST_F(SlowHandler, RequestsSentAheadWaitBehindThoseInTurn) {
    const std::vector<int> pipelining = sendAhead();

    // Each of these comes after the one of theirs under way, and a turn or two given them meanwhile; were the
    // addresses' turns all alike, it would wait for sixteen.
    for (int i = 0; i < 10; ++i) {
        const std::size_t before = served().size();
        const int honest = connectFrom("127.1.1.1", server_.port());
        const std::string target = "/honest" + std::to_string(i);
        sendText(honest, "GET " + target + " HTTP/1.1\r\nHost: a\r\n\r\n");
        EXPECT_NE(replyOn(honest).find("\r\n\r\nok"), std::string::npos);
        const std::vector<std::string> order = served();
        const auto at = std::find(order.begin() + static_cast<std::ptrdiff_t>(before), order.end(), target);
        ASSERT_NE(at, order.end());
        EXPECT_LE(at - order.begin() - static_cast<std::ptrdiff_t>(before), 5) << i;
        close(honest);
    }
    for (const int socket : pipelining) close(socket);
}

TEST_F(SlowHandler, ThoseSendingAheadGetASixteenthOfTheTimeWhileOthersAreServed) {
    const std::vector<int> pipelining = sendAhead();

    // One player who asks again as soon as each reply is in: between two of his requests the thread is free, and were
    // those sending ahead let in whenever nobody else waits, they would have one request in each gap.
    const int player = connectFrom("127.1.1.1", server_.port());
    constexpr int Requests = 40;
    for (int i = 0; i < Requests; ++i) {
        sendText(player, "GET /player HTTP/1.1\r\nHost: a\r\n\r\n");
        ASSERT_NE(replyOn(player).find("\r\n\r\nok"), std::string::npos);
    }
    close(player);
    const std::vector<std::string> order = served();
    const auto first = std::find(order.begin(), order.end(), "/player");
    const auto last = std::find(order.rbegin(), order.rend(), "/player").base();
    EXPECT_EQ(std::count(first, last, "/player"), Requests);
    // A sixteenth of the time that his requests took, and the little that may be saved up.
    EXPECT_LE(std::count(first, last, "/ahead"), Requests / 4);
    for (const int socket : pipelining) close(socket);
}

TEST_F(SlowHandler, AClientThatAsksAgainAsSoonAsAReplyComesTakesItsTurnsWithTheOthers) {
    const std::vector<int> pipelining = sendAhead();

    // A quick client on one connection, which sends its next request as soon as the head of a reply is in, while the
    // server still writes the rest of it: it never sends one before the reply to the last has begun.
    const int quick = connectFrom("127.1.1.1", server_.port());
    const auto ask = [&](int i) { sendText(quick, "GET /large" + std::to_string(i) + " HTTP/1.1\r\nHost: a\r\n\r\n"); };
    constexpr int Requests = 10;
    ask(0);
    std::string received;
    std::vector<std::size_t> servedBefore;
    for (int i = 1; i <= Requests; ++i) {
        std::size_t headEnd = std::string::npos;
        while ((headEnd = received.find("\r\n\r\n")) == std::string::npos && !closesWithin(quick, 10ms, &received)) {
        }
        ASSERT_NE(headEnd, std::string::npos);
        if (i < Requests) ask(i);
        const std::size_t whole = headEnd + 4 + LargeReply;
        while (received.size() < whole && !closesWithin(quick, 10ms, &received)) {
        }
        ASSERT_GE(received.size(), whole);
        received.erase(0, whole);
        // The server reads the next request once the reply is out.
        servedBefore.push_back(served().size());
    }
    close(quick);

    // Were it taken for one that sends ahead, it would wait behind a turn of each of the sixteen addresses.
    const std::vector<std::string> order = served();
    for (int i = 1; i < Requests; ++i) {
        const auto at = std::find(order.begin(), order.end(), "/large" + std::to_string(i));
        ASSERT_NE(at, order.end());
        EXPECT_LE(at - order.begin() - static_cast<std::ptrdiff_t>(servedBefore[i - 1]), 5) << i;
    }
    for (const int socket : pipelining) close(socket);
}

/// A server whose budget holds one body of 600 kB, and not two.
class Budget : public testing::Test {
protected:
    Budget() { raiseOpenFileLimit(); }

    static constexpr std::size_t Size = 600'000;
    /// More than the buffers between them hold, so that it stays with the server until it is read.
    static constexpr std::size_t BigReply = 32 << 20;
    static HttpReply sizeOf(const HttpRequest& request) {
        if (request.target == "/big") return {.type = "text/plain", .body = std::string(BigReply, 'x')};
        return {.type = "text/plain", .body = "ok" + std::to_string(request.body.size())};
    }
    /// A connection that has asked for a reply larger than the budget, and reads none of it.
    int bigReplyUnread() const {
        const int socket = connectFrom("127.1.0.1", server_.port());
        constexpr int SmallWindow = 64 << 10;
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &SmallWindow, sizeof SmallWindow);
        sendText(socket, "GET /big HTTP/1.1\r\nHost: a\r\n\r\n");
        for (int i = 0; i < 500 && server_.memoryHeld() < BigReply; ++i) std::this_thread::sleep_for(10ms);
        EXPECT_GE(server_.memoryHeld(), BigReply);
        return socket;
    }
    static std::string head() {
        return std::string("POST / HTTP/1.1\r\nHost: a\r\nContent-Length: ") + std::to_string(Size) + "\r\n\r\n";
    }
    void awaitHeld(std::size_t bytes) const {
        for (int i = 0; i < 500 && server_.memoryHeld() != bytes; ++i) std::this_thread::sleep_for(10ms);
        ASSERT_EQ(server_.memoryHeld(), bytes);
    }

    HeldClock clock_;
    HttpServer server_{"127.0.0.1", 0, sizeOf, {.wholeRequest = 1'000ms, .memory = 1'000'000}};
};

TEST_F(Budget, ALargeBodyWaitsForRoomAndIsRefusedWhenItsTimeRunsOut) {
    const std::string body(Size, 'a');
    const int first = connectFrom("127.1.0.1", server_.port());
    sendText(first, head() + body.substr(0, Size - 1));
    awaitHeld(Size);
    const int second = connectFrom("127.1.0.2", server_.port());
    sendText(second, head());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server_.memoryHeld(), Size) << "the second body waits";

    // The first ends, and the second takes its room.
    sendText(first, "a");
    EXPECT_NE(replyOn(first).find("\r\n\r\nok600000"), std::string::npos);
    sendText(second, body);
    EXPECT_NE(replyOn(second).find("\r\n\r\nok600000"), std::string::npos);

    // One that is still waiting when its time is up is told that the server is busy. Its time runs from its first
    // byte, before the other's.
    close(first);
    close(second);
    awaitIdle(server_, 0);
    const int third = connectFrom("127.1.0.2", server_.port());
    awaitIdle(server_, 1);
    sendText(third, "P");
    awaitIdle(server_, 0);
    HeldClock::advance(500ms);
    const int holder = connectFrom("127.1.0.1", server_.port());
    sendText(holder, head());
    awaitHeld(Size);
    sendText(third, head().substr(1) + "aaa");
    std::this_thread::sleep_for(50ms);
    HeldClock::advance(600ms);
    std::string received;
    EXPECT_TRUE(closesWithin(third, 2s, &received));
    EXPECT_TRUE(received.starts_with("HTTP/1.1 503")) << received;
    EXPECT_NE(received.find("\r\n\r\n503 Service Unavailable"), std::string::npos);
    HeldClock::advance(500ms);
    EXPECT_TRUE(closesWithin(holder, 2s));
    close(third);
    close(holder);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(server_.memoryHeld(), 0U) << "all given back";
}

TEST_F(Budget, AReplyWaitsForRoomWhileAnotherHoldsItAndIsRefusedWhenItsTimeRunsOut) {
    const int reader = bigReplyUnread();
    const int waiting = connectFrom("127.1.0.2", server_.port());
    sendText(waiting, Get);
    std::string received;
    EXPECT_FALSE(closesWithin(waiting, 200ms, &received));
    EXPECT_EQ(received, "") << "made while the other filled the budget";

    // Once the big one is read, the other is made.
    std::size_t read = 0;
    std::vector<char> block(1 << 20);
    for (ssize_t size = 0; read < BigReply && (size = recv(reader, block.data(), block.size(), 0)) > 0;) read += size;
    EXPECT_GE(read, BigReply);
    EXPECT_NE(replyOn(waiting).find("\r\n\r\nok0"), std::string::npos);

    const int again = bigReplyUnread();
    sendText(waiting, Get);
    std::this_thread::sleep_for(50ms);
    HeldClock::advance(1'100ms);
    received = replyOn(waiting, "503 Service Unavailable");
    EXPECT_TRUE(received.starts_with("HTTP/1.1 503")) << received;
    EXPECT_NE(received.find("\r\n\r\n503 Service Unavailable"), std::string::npos);
    for (const int socket : {reader, waiting, again}) close(socket);
}

/// The real server, with accounts 1 to 100 that have played.
class CrowdTest : public testing::Test {
protected:
    CrowdTest() {
        raiseOpenFileLimit();
        for (int id = 1; id <= Accounts; ++id) {
            const std::string player = "userId=" + std::to_string(id);
            postTo(server_->port(), "loginAction", player);
            postTo(server_->port(), "zv/saveUserInfoAction", player + "&userLevel=5&userBattleNum=100");
        }
    }

    static constexpr int Accounts = 100;
    TemporaryFolder folder_;
    std::optional<GameServer> server_{Options{.dataDir = folder_.path(), .signSalt = Salt}};
};

TEST_F(CrowdTest, PlayersAreServedWhileOthersHoldHundredsOfConnections) {
    const Crowd crowd(server_->port(), {.trickling = 200, .idle = 500, .betweenBytes = 500ms});
    ASSERT_TRUE(crowd.awaitOpen());
    const PlayFigures figures = play(server_->port(), Accounts, 3s);
    EXPECT_EQ(figures.unanswered, 0);
    EXPECT_GT(figures.requests, 100);
    EXPECT_EQ(crowd.replies(), 0);
}

TEST_F(CrowdTest, PlayersAreServedBesideIdleConnectionsOfTheirOwnAddress) {
    // A program on the players' own machine holds the address's whole share, and opens anew each one that is closed.
    const Crowd crowd(server_->port(), {.idle = 16, .firstSource = "127.0.0.1"});
    ASSERT_TRUE(crowd.awaitOpen());
    const PlayFigures figures = play(server_->port(), Accounts, 2s, 4);
    EXPECT_EQ(figures.unanswered, 0);
    EXPECT_GT(figures.requests, 40);
    EXPECT_GT(crowd.closedByServer(), 0);
}

TEST(CrowdOfManyAddresses, PlayersAreServedBesideIdleConnectionsThatTakeEveryFile) {
    raiseOpenFileLimit();
    const TemporaryFolder folder;
    std::optional<GameServer> server;
    {
        const FewFiles few;
        server.emplace(Options{.dataDir = folder.path(), .signSalt = Salt});
    }
    // Ten to an address, and three times what the files leave room for, each opened anew as it is closed. Each
    // request waits behind those of the crowd that came before it, while the longest idle is still new.
    const Crowd crowd(server->port(), {.idle = 3 * FewFiles::Connections, .perAddress = 10});
    ASSERT_TRUE(crowd.awaitOpen());
    const PlayFigures figures = play(server->port(), 100, 2s, 4);
    EXPECT_EQ(figures.unanswered, 0);
    EXPECT_GT(figures.requests, 8);
}

TEST_F(CrowdTest, StopsAtOnceWhateverItsClientsDo) {
    const Crowd crowd(server_->port(), {.trickling = 100, .idle = 100, .betweenBytes = 100ms});
    ASSERT_TRUE(crowd.awaitOpen());
    // One more who stops reading a reply of several megabytes.
    std::filesystem::create_directory(folder_ / "updates");
    std::ofstream(folder_ / "updates/res.zip").put('x');
    std::filesystem::resize_file(folder_ / "updates/res.zip", 64 << 20);
    const int reader = connectFrom("127.1.200.1", server_->port());
    sendText(reader, "GET /zv/res.zip HTTP/1.1\r\nHost: a\r\n\r\n");
    std::this_thread::sleep_for(300ms);

    const Clock::time_point start = Clock::now();
    server_.reset();
    EXPECT_LT(secondsSince(start), 0.5);
    close(reader);
}

}  // namespace
}  // namespace server::test
