// How the standalone server serves ten players while a crowd holds its connections, and how fast SIGTERM stops it.
// Usage: crowd_bench [SERVER...]; with no program given, the one built beside this. Give an older build and this one
// to compare them in one run.
//
// Each server gets 10,000 accounts. Ten players then do the game's usual mix for ten seconds alone, and ten more
// while 500 connections trickle a byte every two seconds and 2,000 send nothing, from loopback addresses of their own
// (16 to an address), every one opened anew as soon as the server closes it. Last, SIGTERM while 100 trickle.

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
using server::test::PlayFigures;

constexpr int Accounts = 10'000;
constexpr auto Phase = 10s;
constexpr CrowdSize TheCrowd{.trickling = 500, .idle = 2'000};

void makeAccounts(int port) {
    std::vector<std::thread> threads;
    for (int first = 1; first <= 10; ++first) {
        threads.emplace_back([=] {
            for (int id = first; id <= Accounts; id += 10) {
                const std::string player = "userId=" + std::to_string(id);
                server::test::isServed(port, "loginAction", player, 5s);
                server::test::isServed(port, "zv/saveUserInfoAction",
                                       player + "&userLevel=" + std::to_string(1 + id % 60) +
                                           "&userBattleNum=" + std::to_string(id * 7 % 100'000),
                                       5s);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

void printPlay(const char* what, const PlayFigures& figures) {
    std::printf("  %-32s %6d requests, %4d unanswered, %7.0f a second, median %6.1f ms, 99th percentile %7.1f ms\n",
                what, figures.requests, figures.unanswered, figures.rate(), figures.medianTime * 1e3,
                figures.slowestPercentTime * 1e3);
}

void measure(const std::string& program) {
    std::printf("%s\n", program.c_str());
    std::fflush(stdout);
    const TemporaryFolder folder;
    server::test::ServerProcess server(program, folder.path());
    makeAccounts(server.port());

    const PlayFigures alone = server::test::play(server.port(), Accounts, Phase);
    printPlay("alone", alone);
    {
        const server::test::Crowd crowd(server.port(), TheCrowd);
        if (!crowd.awaitOpen(30s)) std::printf("  the crowd could not open all its connections\n");
        std::this_thread::sleep_for(1s);
        const PlayFigures crowded = server::test::play(server.port(), Accounts, Phase);
        printPlay("beside 500 slow and 2,000 idle", crowded);
        std::printf("  %-32s %.2f of the rate alone; the server closed %d of the crowd's connections\n", "",
                    alone.rate() > 0 ? crowded.rate() / alone.rate() : 0, crowd.closedByServer());
    }

    const server::test::StopFigures stop = server::test::stopWhileTrickled(server, folder / "server.db", 100);
    std::printf("  %-32s %s after %.2f s; %d of %d acknowledged accounts kept; integrity %s\n",
                "SIGTERM beside 100 slow", stop.status == 0 ? "ended cleanly" : "killed", stop.seconds, stop.kept,
                stop.acknowledged, stop.integrity.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("open files: up to %zu\n", server::raiseOpenFileLimit());
    std::vector<std::string> programs(argv + 1, argv + argc);
    if (programs.empty()) programs.emplace_back(TENZARI_SERVER);
    for (const std::string& program : programs) measure(program);
}
