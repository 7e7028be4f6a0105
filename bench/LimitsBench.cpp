// How the standalone server keeps to its limits: the memory that slow uploads one byte under and over the limit of a
// body take, and whether players are answered beside idle crowds that hold every place of their own address, or every
// file of a server held to few.
// Usage: limits_bench [SERVER...]; with no program given, the one built beside this. Give an older build and this one
// to compare them in one run.
//
// Each trial starts a server of its own. Ten players do the game's usual mix for ten seconds beside a crowd from
// loopback addresses of their own, every connection opened anew as soon as the server closes it:
// - at `--memory-budget 64`, 300 from 20 addresses send the head of an upload of 4 MiB, and then of 4 MiB and one
//   byte, and all of its body but the last byte, each with a send buffer of 128 kB;
// - at the budget of the machine, 1,000 such from 63 addresses, with the body one byte over;
// - 200 send nothing from the players' own address, 127.0.0.1;
// - with the server held to 256 open files, 600 from 60 addresses send nothing.
// The server's resident memory is read every 100 ms.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "server/core/HttpServer.h"
#include "tests/server/Crowd.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;
using server::test::CrowdSize;

constexpr auto Phase = 10s;
constexpr std::size_t AddressSpace = std::size_t{4} << 30;
constexpr std::size_t BodyLimit = 4 << 20;
constexpr double Megabyte = 1 << 20;

struct Trial {
    const char* what;
    CrowdSize crowd;
    std::vector<std::string> arguments;
    std::size_t openFiles = 0;
};

/// The most that the server holds while it runs.
class MemorySampler {
public:
    explicit MemorySampler(const server::test::ServerProcess& server)
        : thread_([this, &server] {
              while (isSampling_) {
                  most_ = std::max(most_.load(), server.residentBytes());
                  std::this_thread::sleep_for(100ms);
              }
          }) {}
    ~MemorySampler() {
        isSampling_ = false;
        thread_.join();
    }
    MemorySampler(const MemorySampler&) = delete;
    MemorySampler& operator=(const MemorySampler&) = delete;

    double mostMegabytes() const { return static_cast<double>(most_) / Megabyte; }

private:
    std::atomic<bool> isSampling_ = true;
    std::atomic<std::size_t> most_ = 0;
    std::thread thread_;
};

void run(const std::string& program, const Trial& trial) {
    const TemporaryFolder folder;
    server::test::ServerProcess server(program, folder.path(), AddressSpace, trial.openFiles, trial.arguments);
    const MemorySampler memory(server);
    const server::test::Crowd crowd(server.port(), trial.crowd);
    const bool isOpen = crowd.awaitOpen(30s);
    std::this_thread::sleep_for(1s);
    const server::test::PlayFigures play = server::test::play(server.port(), 100, Phase);
    std::printf(
        "  %-44s %6d requests, %4d unanswered, %6.0f a second, 99th percentile %7.1f ms; resident at most %5.0f MB; "
        "the server closed %d of the crowd's connections%s\n",
        trial.what, play.requests, play.unanswered, play.rate(), play.slowestPercentTime * 1e3, memory.mostMegabytes(),
        crowd.closedByServer(), isOpen ? "" : " (the crowd could not open all its connections)");
    int status = 0;
    if (!server.isRunning(&status)) std::printf("  the server has gone: wait status %d\n", status);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("open files: up to %zu; a memory budget of %.0f MB on this machine\n", server::raiseOpenFileLimit(),
                static_cast<double>(server::memoryBudgetOfThisMachine()) / Megabyte);
    const std::vector<std::string> tight = {"--memory-budget", "64"};
    const Trial trials[] = {
        {"300 uploading 4 MiB, budget 64 MB",
         {.uploading = 300, .uploaded = BodyLimit, .perAddress = 15, .firstSource = "127.0.0.2"},
         tight},
        {"300 uploading 4 MiB + 1, budget 64 MB",
         {.uploading = 300, .uploaded = BodyLimit + 1, .perAddress = 15, .firstSource = "127.0.0.2"},
         tight},
        {"1,000 uploading 4 MiB + 1",
         {.uploading = 1'000, .uploaded = BodyLimit + 1, .perAddress = 16, .firstSource = "127.0.0.2"}},
        {"200 idle of the players' address", {.idle = 200, .perAddress = 200, .firstSource = "127.0.0.1"}},
        {"600 idle from 60 addresses, 256 files", {.idle = 600, .perAddress = 10, .firstSource = "127.0.0.2"}, {}, 256},
    };
    std::vector<std::string> programs(argv + 1, argv + argc);
    if (programs.empty()) programs.emplace_back(TENZARI_SERVER);
    for (const Trial& trial : trials) {
        std::printf("%s\n", trial.what);
        for (const std::string& program : programs) {
            std::printf(" %s\n", program.c_str());
            run(program, trial);
        }
    }
}
