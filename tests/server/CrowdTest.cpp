// Clients that hold connections open and never finish: the server cuts them off, and serves everybody else meanwhile.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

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

/// What comes until the end of a reply whose body is "ok", or for two seconds.
std::string replyOn(int socket) {
    std::string received;
    for (int i = 0; i < 100 && received.find("\r\n\r\nok") == std::string::npos; ++i)
        closesWithin(socket, 20ms, &received);
    return received;
}

/// A server with short clocks, which answers "ok" to anything but "/big".
class Limits : public testing::Test {
protected:
    Limits() { raiseOpenFileLimit(); }

    static constexpr std::size_t BigReply = 64 << 20;
    static HttpReply ok(const HttpRequest& request) {
        return {.type = "text/plain", .body = request.target == "/big" ? std::string(BigReply, 'x') : "ok"};
    }

    HttpLimits limits_{.wholeRequest = 1'000ms, .idle = 400ms, .stalledReply = 500ms, .connectionsPerAddress = 4};
    HttpServer server_{"127.0.0.1", 0, ok, limits_};
};

TEST_F(Limits, ARequestMustBeWholeInTimeThoughEachByteComesSoon) {
    const int socket = connectFrom("127.1.0.1", server_.port());
    const Clock::time_point start = Clock::now();
    bool isClosed = false;
    for (const char byte : std::string(Get).substr(0, 20)) {
        sendText(socket, std::string(1, byte));
        if ((isClosed = closesWithin(socket, 150ms))) break;
    }
    EXPECT_TRUE(isClosed || closesWithin(socket, 1s));
    EXPECT_GT(secondsSince(start), 0.9);
    EXPECT_LT(secondsSince(start), 2.0) << "a clock that each byte restarts";
    close(socket);
}

TEST_F(Limits, AnIdleConnectionIsClosedBeforeItsFirstRequestAndAfterItsLast) {
    const int silent = connectFrom("127.1.0.1", server_.port());
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(closesWithin(silent, 2s));
    EXPECT_GT(secondsSince(start), 0.35);
    EXPECT_LT(secondsSince(start), 0.9) << "left for the whole request's time";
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
    const Clock::time_point answered = Clock::now();
    EXPECT_TRUE(closesWithin(kept, 2s));
    EXPECT_GT(secondsSince(answered), 0.35);
    EXPECT_LT(secondsSince(answered), 0.9);
    close(kept);
}

TEST_F(Limits, AClientThatStopsTakingAReplyIsLeft) {
    const int socket = connectFrom("127.1.0.1", server_.port());
    sendText(socket, "GET /big HTTP/1.1\r\nHost: a\r\n\r\n");
    std::this_thread::sleep_for(1500ms);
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

TEST_F(Limits, EachAddressHasItsShareOfConnections) {
    std::vector<int> held;
    for (int i = 0; i < 4; ++i) held.push_back(connectFrom("127.1.0.1", server_.port()));
    const int extra = connectFrom("127.1.0.1", server_.port());
    EXPECT_TRUE(closesWithin(extra, 200ms));
    close(extra);

    const int other = connectFrom("127.1.0.2", server_.port());
    sendText(other, Get);
    EXPECT_NE(replyOn(other).find("\r\n\r\nok"), std::string::npos);
    close(other);

    // A share given back is there to take again.
    close(held.back());
    held.pop_back();
    std::this_thread::sleep_for(50ms);
    const int again = connectFrom("127.1.0.1", server_.port());
    sendText(again, Get);
    EXPECT_NE(replyOn(again).find("\r\n\r\nok"), std::string::npos);
    close(again);
    for (const int socket : held) close(socket);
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
