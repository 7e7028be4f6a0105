// Requests against the real server: success, refusal, failure and retry; and the local log's upload.
#include <utility>

#include "framework/CScene.h"
#include "framework/Encoding.h"
#include "framework/HttpNode.h"
#include "framework/LocalLog.h"
#include "tests/support/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Sends "probe" requests on behalf of a panel and records each callback in events, so that a test
// can check which ones ran, how often and in what order.
class RequestTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A bare scene has no captions of its own, which lets tests compare all text on screen
        // with an empty string.
        Director::get().replaceScene(create<CScene>());
        // Counts as a save upload made just now, so that the periodic one does not fall due during
        // a test.
        LastUpLoadTimeSec.set(ServerTimeSec.get());
        panel = runningScene()->addChild(create<CLayer>());
        server().answer("probe", R"({"status":1000,"data":{"word":"好"}})");
    }

    // The callbacks write to the fixture, not to the panel, so they could still record a reply
    // that arrived after the panel was removed.
    void ask(RequestOptions options = {}) {
        sendRequest(
            *panel, ServerRequest("probe").add("id", 7).add("code", "secret"),
            [this](const ServerReply& reply) { events.push_back(reply.data["word"].asString()); },
            [this] { events.emplace_back("failed"); }, options);
    }

    Node* panel = nullptr;
    std::vector<std::string> events;
};

TEST_F(RequestTest, EachKindOfReplyReachesItsCallbackOnce) {
    struct Case {
        const char* body;
        const char* event;
        const char* notice;
    };
    // A status other than 1000 is a refusal and shows the server's own message, or nothing if it
    // sent none. A body without a status, or one that is not JSON, counts as a failed connection.
    // A success whose data is an array still succeeds, and the missing word reads as empty.
    const Case cases[] = {
        {R"({"status":1000,"data":{"word":"好"}})", "好", ""},
        {R"({"status":1000,"data":[5]})", "", ""},
        {R"({"status":1,"statusMessage":"名字已被使用"})", "failed", "名字已被使用"},
        {R"({"status":1})", "failed", ""},
        {R"({"data":{}})", "failed", "联网失败"},
        {"503 Service Unavailable", "failed", "联网失败"},
        {"<html>", "failed", "联网失败"},
        {"", "failed", "联网失败"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.body);
        server().answer("probe", test.body);
        ask({.loading = true, .failToast = true});
        EXPECT_TRUE(shows("正在链接"));
        settle();
        // Taking the events out leaves the list empty for the next case, and the single expected
        // element proves that just one callback ran.
        EXPECT_THAT(std::exchange(events, {}), ElementsAre(test.event));
        if (*test.notice) {
            EXPECT_TRUE(shows(test.notice));
            tapText("确定");
        }
        EXPECT_EQ(screen::allText(), "");
    }
    EXPECT_EQ(server().requests("probe").front().values, "id=7&code=secret");
    // The request did carry the code, but no line of the log may contain it.
    EXPECT_THAT(logLines(), testing::Each(Not(HasSubstr("secret"))));
}

TEST_F(RequestTest, RetrySendsTheValuesInTheUrlUntilItWorks) {
    server().stop();
    ask({.retry = true});
    tapText("重试");
    screenshot("framework/retry");
    server().start();
    tapText("重试");
    // The failure callback runs for each failed attempt, not just for the last, and the success
    // follows in the same list.
    EXPECT_THAT(events, ElementsAre("failed", "failed", "好"));
    EXPECT_EQ(screen::allText(), "");
    EXPECT_TRUE(server().requests("probe").back().isInUrl);
}

TEST_F(RequestTest, AFailureNoticeReplacesTheOneBefore) {
    server().fail("probe");
    ask({.failToast = true});
    ask({.failToast = true});
    settle();
    EXPECT_EQ(screen::findByCaption("联网失败").size(), 1u);
}

TEST_F(RequestTest, AClosedPanelHearsNoReplyAndItsRetryDoesNothing) {
    server().fail("probe");
    ask({.retry = true});
    settle();
    server().heal();
    // This request is still under way when the panel goes. The server receives it, but its success
    // is not reported; the retry sends nothing, so two requests remain the total.
    ask();
    panel->removeFromParent();
    tapText("重试");
    EXPECT_THAT(events, ElementsAre("failed"));
    EXPECT_EQ(server().requests("probe").size(), 2u);
}

TEST_F(RequestTest, TheLogUploadsWhenLargeAndKeepsWhatItHasNotSent) {
    LocalLog& log = *LocalLog::getInstance();
    const auto uploads = [this] { return server().requests("autoSaveLogAction"); };
    constexpr std::size_t StampAndLineEnd = 20;
    std::filesystem::remove(log.getFilePath());
    // With its stamp and line end the line fills the file to exactly 65536 bytes, which is not yet
    // enough; the next line crosses the limit.
    writeLog(std::string(65536 - StampAndLineEnd, 'a'), false, true);
    settle();
    EXPECT_EQ(uploads().size(), 0u);
    EXPECT_THAT(log.getLogString(), testing::StartsWith("2027-03-09 12:00:"));

    server().refuse("autoSaveLogAction");
    writeLog("b", false, true);
    writeLog("c", false, true);
    settle();
    EXPECT_EQ(uploads().size(), 1u) << "unforced uploads keep ten seconds apart";

    server().heal();
    writeLog("d", true);
    // Read before the late line is written, since that line must not be part of what is sent and
    // has to remain in the file afterwards.
    const std::string sent = log.getLogString();
    writeLog("迟到");
    settle();
    EXPECT_GT(sent.size(), 65536u) << "a refused upload keeps the file";
    EXPECT_THAT(uploads().back().values, HasSubstr(urlSafeBase64(sent)));
    EXPECT_EQ(log.getLogString().substr(StampAndLineEnd - 1), "迟到\n");

    const std::size_t before = uploads().size();
    writeLog("e", true);
    writeLog("f", true);
    settle();
    EXPECT_EQ(uploads().size(), before + 2) << "a forced upload waits for no other";
}

TEST_F(RequestTest, AnEmptyLogSendsNothingButCountsAsAnAttempt) {
    LocalLog& log = *LocalLog::getInstance();
    std::filesystem::remove(log.getFilePath());
    log.autoUploadLog(false);
    writeLog("一行");
    // The attempt on the missing file has started the ten seconds between unforced uploads, so
    // this line waits until the forced call below.
    log.autoUploadLog(false);
    settle();
    EXPECT_EQ(server().requests("autoSaveLogAction").size(), 0u);
    log.autoUploadLog(true);
    settle();
    EXPECT_EQ(server().requests("autoSaveLogAction").size(), 1u);
    EXPECT_EQ(log.getLogString(), "");
}

}  // namespace
