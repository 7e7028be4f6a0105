// Where a request's body ends: a body over the limit is refused, and a coding that the server does not carry out is
// refused with the connection, so that no body is ever taken for a request of its own.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "server/core/HttpServer.h"
#include "tests/server/Crowd.h"

namespace server::test {
namespace {

using namespace std::chrono_literals;

bool sent(int socket, const std::string& text) {
    return send(socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

/// A server that takes bodies of 1,000 bytes at most, answers "ok" and the size of the body, and notes the targets.
class Framing : public testing::Test {
protected:
    Framing() { raiseOpenFileLimit(); }

    static constexpr std::size_t Limit = 1'000;

    std::vector<std::string> served() {
        const std::lock_guard lock(mutex_);
        return served_;
    }

    /// Everything that comes on a new connection after the text, until the server closes it, or "" when it does not
    /// within two seconds.
    std::string exchange(const std::string& text) const {
        const int socket = connectFrom("127.1.0.1", server_.port());
        std::string received;
        const bool isClosed = sent(socket, text) && closesWithin(socket, 2s, &received);
        close(socket);
        return isClosed ? received : "";
    }

    std::mutex mutex_;
    std::vector<std::string> served_;
    HttpServer server_{"127.0.0.1",
                       0,
                       [this](const HttpRequest& request) {
                           const std::lock_guard lock(mutex_);
                           served_.push_back(request.target);
                           return HttpReply{.type = "text/plain", .body = "ok" + std::to_string(request.body.size())};
                       },
                       {.body = Limit}};
};

std::string post(const std::string& fields) {
    return "POST /coded HTTP/1.1\r\nHost: a\r\nConnection: close\r\n" + fields + "\r\n";
}

TEST_F(Framing, ABodyOverTheLimitIsRefusedAndNoneOfItKept) {
    const std::string whole(Limit, 'a');
    const std::string chunked = "1f4\r\n" + whole.substr(0, 500) + "\r\n1f4\r\n" + whole.substr(500) + "\r\n";
    const struct {
        std::string request;
        std::string reply;
    } cases[] = {
        {post("Content-Length: 1000\r\n") + whole, "HTTP/1.1 200"},
        {post("Content-Length: 1001\r\n") + whole + "a", "HTTP/1.1 413"},
        {post("Transfer-Encoding: chunked\r\n") + chunked + "0\r\n\r\n", "HTTP/1.1 200"},
        {post("Transfer-Encoding: chunked\r\n") + chunked + "1\r\na\r\n0\r\n\r\n", "HTTP/1.1 413"},
        {"POST /coded HTTP/1.0\r\nContent-Length: 1001\r\n\r\n" + whole + "a", "HTTP/1.0 413"},
        // No byte of these bodies is sent: the refusal comes without them.
        {post("Content-Length: 1001\r\nExpect: 100-continue\r\n"), "HTTP/1.1 413"},
        {post("Content-Length: 99999999999\r\n"), "HTTP/1.1 413"},
        {post("Content-Length: 99999999999999999999\r\n"), "HTTP/1.1 400"},
    };
    for (const auto& [request, reply] : cases) {
        SCOPED_TRACE(request.substr(0, 90));
        const std::string received = exchange(request);
        EXPECT_TRUE(received.starts_with(reply)) << received;
        if (reply.ends_with("200")) {
            EXPECT_TRUE(received.ends_with("\r\n\r\nok1000")) << received;
        }
    }
    EXPECT_EQ(served().size(), 2U);
    EXPECT_EQ(server_.memoryHeld(), 0U);
}

TEST_F(Framing, ACodingThatIsNotCarriedOutIsRefusedAndItsBodyNeverServed) {
    // Each body is a request of its own, which a server that took the body for none would serve next.
    const std::string smuggled = "GET /smuggled HTTP/1.1\r\nHost: a\r\n\r\n";
    const std::pair<std::string, const char*> cases[] = {
        {"Transfer-Encoding: gzip\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: identity\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: chunked, gzip\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: xchunked\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: chunked;x=1\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: chunked, chunked\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding:\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: ,\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: gzip, chunked\r\n", "HTTP/1.1 501"},
        {"Transfer-Encoding: GZIP\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 501"},
        // A length beside a coding, in either order and whatever the coding.
        {"Content-Length: 0\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: chunked\r\nContent-Length: 0\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: gzip\r\nContent-Length: 0\r\n", "HTTP/1.1 400"},
        {"Transfer-Encoding: identity\r\nContent-Length: 36\r\n", "HTTP/1.1 400"},
    };
    for (const auto& [fields, reply] : cases) {
        SCOPED_TRACE(fields);
        const std::string received = exchange(post(fields) + smuggled);
        EXPECT_TRUE(received.starts_with(reply)) << received;
        EXPECT_NE(received.find("Connection: close"), std::string::npos) << received;
    }
    const std::string older =
        exchange("POST /coded HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled);
    EXPECT_TRUE(older.starts_with("HTTP/1.0 400")) << older;
    EXPECT_TRUE(served().empty()) << served().front();
}

TEST_F(Framing, ChunkedAloneIsReadInAnyCaseAndSpacing) {
    const char* cases[] = {"chunked", "CHUNKED", "Chunked", " \tchunked \t", "chunked,", ", chunked"};
    for (const char* coding : cases) {
        SCOPED_TRACE(coding);
        const std::string received =
            exchange(post("Transfer-Encoding:" + std::string(coding) + "\r\n") + "3\r\nabc\r\n0\r\n\r\n");
        EXPECT_TRUE(received.starts_with("HTTP/1.1 200")) << received;
        EXPECT_TRUE(received.ends_with("\r\n\r\nok3")) << received;
    }
}

}  // namespace
}  // namespace server::test
