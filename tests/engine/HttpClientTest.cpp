/*
 * Sends requests through a client to the fixture's own server and checks when, in what order and
 * with what outcome replies reach their handlers. A finished request leaves its handler waiting
 * until the main thread's tasks are run, so a test must run them, or settle, before it looks at a
 * reply.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <future>

#include "engine/net/HttpClient.h"
#include "tests/engine/WebFixture.h"

namespace engine {
namespace {

using namespace std::string_literals;

class HttpClientTest : public WebFixture {
protected:
    HttpClientTest() {
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.target + " " + request.body, "text/plain");
        });
    }

    HttpResponse exchange(const std::string& address) {
        // The handler writes to this local by reference, so settle() has to run it before the
        // function returns.
        HttpResponse reply;
        client_.post(address, "", [&](const HttpResponse& response) { reply = response; });
        settle();
        return reply;
    }
};

TEST_F(HttpClientTest, RepliesWaitForTheMainThreadAndKeepTheirOrder) {
    std::vector<std::string> replies;
    const auto keep = [&](const HttpResponse& response) { replies.push_back(response.body); };
    // The s suffix gives the literal its full length; without it the body would end at the zero
    // byte.
    client_.post(url("/echo"), "a=+&b=\0="s, keep);
    client_.post(url("/echo?c=1"), "", keep);
    waitUntilIdle();
    EXPECT_TRUE(replies.empty());
    runMainThreadTasks();
    EXPECT_THAT(replies, testing::ElementsAre("/echo a=+&b=\0="s, "/echo?c=1 "));
}

TEST_F(HttpClientTest, FailuresAreNotSuccesses) {
    server_.Post("/huge", [](const httplib::Request&, httplib::Response& response) {
        // One byte over the default limit: the server still answers 200, so a test of the status
        // alone would take this failure for a success.
        response.set_content(std::string(HttpRequest().maxReplySize + 1, 'x'), "application/octet-stream");
    });
    const std::pair<std::string, long> cases[] = {
        {url("/missing"), 404}, {url("/huge"), 200}, {"http://127.0.0.1:1/", 0}, {"file:///dev/null", 0}, {"/echo", 0}};
    for (const auto& [address, status] : cases) {
        const HttpResponse response = exchange(address);
        EXPECT_FALSE(response.succeeded) << address;
        EXPECT_EQ(response.status, status) << address;
        EXPECT_NE(response.error, "") << address;
    }
}

TEST_F(HttpClientTest, LoopbackIgnoresTheProxy) {
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    // An exemption inherited from the environment would let the test pass without the client's own
    // rule.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    EXPECT_TRUE(exchange(url("/echo")).succeeded);
    unsetenv("http_proxy");
}

TEST_F(HttpClientTest, EndingDoesNotWaitForASilentServerAndDropsItsHandlers) {
    const auto arrived = std::make_shared<std::promise<void>>();
    std::promise<void> release;
    server_.Post("/silent", [arrived, released = release.get_future().share()](const auto&, auto&) {
        arrived->set_value();
        released.wait();
    });
    const auto captured = std::make_shared<int>();
    auto client = std::make_unique<HttpClient>();
    client->post(url("/silent"), "", [captured](const HttpResponse&) { ADD_FAILURE(); });
    arrived->get_future().wait();
    EXPECT_FALSE(client->isIdle());

    const auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // One owner left means that the client destroyed the handler, and with it the captured copy.
    EXPECT_EQ(captured.use_count(), 1);
    runMainThreadTasks();
    // Released only after the timing, so that no answer from the server can have ended the wait.
    release.set_value();
}

}  // namespace
}  // namespace engine
