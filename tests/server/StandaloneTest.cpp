/*
 * Runs the server program as a child process and checks what outlasts its end: saves that it had
 * answered, the state of its database, and its service once connections outnumber its files. A
 * test makes a temporary folder, starts the server on it, sends signed requests to its port and
 * ends it by a signal. The folder is declared before the server, so that it is still there when
 * the server's destructor kills the process. The test of sudden kills starts one server after
 * another on the same folder, so that the last has to find what the earlier ones stored.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "tests/server/Crowd.h"
#include "tests/server/GameClient.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TemporaryFolder.h"

namespace server::test {
namespace {

/// The real program, with a request as the game sends it.
class Standalone : public ServerProcess {
public:
    explicit Standalone(const TemporaryFolder& folder) : ServerProcess(TENZARI_SERVER, folder.path()) {}

    std::string post(const std::string& action, const Pairs& values) const {
        return postTo(port(), action, joined(withSignature(values)));
    }
};

// Ends in a number of eight digits, so that a save given back for the wrong player shows: player 0
// ends in 10000000, player 7 in 10000007.
std::string saveOf(std::size_t player) {
    return std::string(100'000, 'A') + std::to_string(10'000'000 + player);
}

TEST(Standalone, AKillLosesNoAcknowledgedSave) {
    // A write to a socket whose other end has died can raise SIGPIPE, which by default would end
    // the test program.
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder folder;
    std::vector<std::string> codes;
    for (int round = 0; round < 5; ++round) {
        Standalone server(folder);
        std::atomic<int> acknowledged = 0;
        std::atomic<bool> hasEnded = false;
        std::thread uploader([&] {
            // The count goes up after the code is stored, and an empty reply breaks out before
            // both. A save cut off by the kill is thus not checked, and the next round uses its
            // number again.
            for (;; ++acknowledged) {
                const std::string id = std::to_string(codes.size() + 1);
                server.post("loginAction", {{"userId", id}});
                const std::string reply =
                    server.post("userback/saveAndGetBackCodeAction",
                                {{"userId", id}, {"productId", "0"}, {"userSave", saveOf(codes.size())}});
                if (reply.empty()) break;
                codes.push_back(Reply(reply).text("/backCode"));
            }
            // Frees the wait below when the server fails before its third answer.
            hasEnded = true;
        });
        while (acknowledged < 3 && !hasEnded) usleep(100);
        // Waits 0, 700, 1400, 2100 and 2800 microseconds, so that the kills fall at different
        // moments of a save.
        usleep(round * 700);
        // The kill has to come before the join, since the uploader stops at the first empty reply.
        server.stop(SIGKILL);
        uploader.join();
    }

    Standalone server(folder);
    // Five rounds of at least three acknowledged saves.
    EXPECT_GE(codes.size(), 15u);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Reply read(server.post("userback/readWjUserBackAction",
                                     {{"userId", "-1"}, {"productId", "0"}, {"backCode", codes[i]}}));
        // Compared inside EXPECT_TRUE, so that a failure does not print two texts of 100,008
        // characters.
        EXPECT_TRUE(read.text("/userSave") == saveOf(i)) << "save " << i;
    }
}

TEST(Standalone, SigtermStopsItCleanly) {
    const TemporaryFolder folder;
    Standalone server(folder);
    EXPECT_TRUE(Reply(server.post("loginAction", {{"userId", "-1"}})).succeeded());
    // A wait status of 0 is a normal exit with code 0; death by SIGTERM itself would give 15.
    EXPECT_EQ(server.stop(SIGTERM), 0);
    // SQLite removes this file when the last connection closes in order, so one left behind tells
    // of a database not closed.
    EXPECT_FALSE(std::filesystem::exists(folder / "server.db-wal"));
}

TEST(Standalone, BeyondItsFilesItClosesNewConnectionsAtOnceAndGoesOn) {
    // The server inherits the limit, and can raise it no further.
    const rlimit limit{300, 300};
    // Has to come before the server starts, since a child takes over the limits in force at its
    // birth.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    const TemporaryFolder folder;
    Standalone server(folder);
    {
        const Crowd crowd(server.port(), {.idle = 260});
        ASSERT_TRUE(crowd.awaitOpen());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_GT(crowd.closedByServer(), 0) << "before the idle ones' time is up";
    }
    // Gives the server a moment to notice that the crowd has hung up, before a new client needs a
    // file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Reply(server.post("loginAction", {{"userId", "-1"}})).succeeded());
}

TEST(Standalone, SigtermEndsItAtOnceThoughClientsTrickleAndKeepsEveryAcknowledgedWrite) {
    const TemporaryFolder folder;
    Standalone server(folder);
    const StopFigures stop = stopWhileTrickled(server, folder / "server.db", 100);
    EXPECT_EQ(stop.status, 0);
    EXPECT_LT(stop.seconds, 2);
    // Without a least number, the next check would also pass with nothing written, as 0 equals 0.
    EXPECT_GE(stop.acknowledged, 20);
    EXPECT_EQ(stop.kept, stop.acknowledged);
    EXPECT_EQ(stop.integrity, "ok");
}

}  // namespace
}  // namespace server::test
