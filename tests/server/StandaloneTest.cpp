#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "tests/server/Crowd.h"
#include "tests/server/GameClient.h"
#include "tests/support/TemporaryFolder.h"

namespace server::test {
namespace {

/// The real program, on a free port.
class ServerProcess {
public:
    explicit ServerProcess(const TemporaryFolder& folder) {
        setenv("TENZARI_SIGN_SALT", Salt, 1);
        std::array<int, 2> output{};
        EXPECT_EQ(pipe(output.data()), 0);
        process_ = fork();
        if (process_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            execl(TENZARI_SERVER, "tenzari-server", "--data-dir", folder.path().c_str(), "--port", "0", nullptr);
            _exit(127);
        }
        close(output[1]);
        std::FILE* lines = fdopen(output[0], "r");
        EXPECT_EQ(std::fscanf(lines, "Listening on http://127.0.0.1:%d", &port_), 1);
        std::fclose(lines);
        unsetenv("TENZARI_SIGN_SALT");
    }
    ~ServerProcess() { stop(SIGKILL); }

    std::string post(const std::string& action, const Pairs& values) const {
        return postTo(port_, action, joined(withSignature(values)));
    }
    int port() const { return port_; }

    /// Gives the wait status. A process that is still there after ten seconds is killed, and gives -1.
    int stop(int signal) {
        int status = -1;
        if (process_ <= 0) return status;
        kill(process_, signal);
        for (int waited = 0; waitpid(process_, &status, WNOHANG) == 0; ++waited) {
            if (waited == 10'000) {
                kill(process_, SIGKILL);
                waitpid(process_, nullptr, 0);
                status = -1;
                break;
            }
            usleep(1000);
        }
        process_ = 0;
        return status;
    }

private:
    pid_t process_ = 0;
    int port_ = 0;
};

std::string saveOf(std::size_t player) {
    return std::string(100'000, 'A') + std::to_string(10'000'000 + player);
}

TEST(Standalone, AKillLosesNoAcknowledgedSave) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder folder;
    std::vector<std::string> codes;
    for (int round = 0; round < 5; ++round) {
        ServerProcess server(folder);
        std::atomic<int> acknowledged = 0;
        std::atomic<bool> hasEnded = false;
        std::thread uploader([&] {
            for (;; ++acknowledged) {
                const std::string id = std::to_string(codes.size() + 1);
                server.post("loginAction", {{"userId", id}});
                const std::string reply =
                    server.post("userback/saveAndGetBackCodeAction",
                                {{"userId", id}, {"productId", "0"}, {"userSave", saveOf(codes.size())}});
                if (reply.empty()) break;
                codes.push_back(Reply(reply).text("/backCode"));
            }
            hasEnded = true;
        });
        while (acknowledged < 3 && !hasEnded) usleep(100);
        usleep(round * 700);
        server.stop(SIGKILL);
        uploader.join();
    }

    ServerProcess server(folder);
    EXPECT_GE(codes.size(), 15u);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Reply read(server.post("userback/readWjUserBackAction",
                                     {{"userId", "-1"}, {"productId", "0"}, {"backCode", codes[i]}}));
        EXPECT_TRUE(read.text("/userSave") == saveOf(i)) << "save " << i;
    }
}

TEST(Standalone, SigtermStopsItCleanly) {
    const TemporaryFolder folder;
    ServerProcess server(folder);
    EXPECT_TRUE(Reply(server.post("loginAction", {{"userId", "-1"}})).succeeded());
    EXPECT_EQ(server.stop(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "server.db-wal"));
}

TEST(Standalone, SigtermEndsItAtOnceThoughClientsTrickleAndKeepsEveryAcknowledgedWrite) {
    const TemporaryFolder folder;
    ServerProcess server(folder);
    const Crowd crowd(server.port(), {.trickling = 100, .betweenBytes = std::chrono::milliseconds(200)});
    ASSERT_TRUE(crowd.awaitOpen());
    std::atomic<int> acknowledged = 0;
    std::thread player([&] {
        while (true) {
            const std::string reply = server.post("loginAction", {{"userId", std::to_string(acknowledged + 1)}});
            if (reply.empty() || !Reply(reply).succeeded()) break;
            ++acknowledged;
        }
    });
    for (int waited = 0; acknowledged < 20 && waited < 10'000; ++waited) usleep(1000);
    EXPECT_GE(acknowledged, 20);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(server.stop(SIGTERM), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    player.join();

    sqlite3* database = nullptr;
    sqlite3_open((folder / "server.db").c_str(), &database);
    const auto cell = [&](const char* sql) {
        std::string text;
        sqlite3_exec(
            database, sql,
            [](void* into, int, char** row, char**) {
                *static_cast<std::string*>(into) = row[0];
                return 0;
            },
            &text, nullptr);
        return text;
    };
    EXPECT_EQ(cell("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(cell(("SELECT count(*) FROM players WHERE id <= " + std::to_string(acknowledged)).c_str()),
              std::to_string(acknowledged));
    sqlite3_close(database);
}

}  // namespace
}  // namespace server::test
