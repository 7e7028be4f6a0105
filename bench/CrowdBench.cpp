// How the standalone server serves ten players beside crowds that hold its connections, send ahead and upload large
// bodies, how much memory it takes, and how fast SIGTERM stops it.
// Usage: crowd_bench [SERVER...]; with no program given, the one built beside this. Give an older build and this one
// to compare them in one run.
//
// Each server gets 10,000 accounts and at most 4 GiB of address space. Ten players then do the game's usual mix for
// ten seconds alone, and again beside each crowd, all from loopback addresses of their own, 16 to an address, every
// connection opened anew as soon as the server closes it:
// - 500 connections trickle a byte every two seconds and 2,000 send nothing;
// - 16 send nothing from the players' own address, 127.0.0.1, where every request must be answered within a second;
// - 200 from 13 addresses send the players' mix one request after another without waiting for the replies;
// - 1,000 from 63 addresses, 127.0.0.2 on, send the head of a 4 MB upload and all of its body but the last byte. The
//   server's resident memory is sampled every 100 ms, and once more 60 s after they have gone.
// Last, SIGTERM while 100 trickle.
//
// crowd_bench --sending-ahead [SERVER...] measures only the crowds that send ahead: beside 200 connections from 13
// addresses that send the ranking over and over, and beside 200 that send the players' mix, with players as quick as
// the crowd (each keeps its connection, and reads a reply as soon as it comes) and with players who open a connection
// for each request, as the game does. Each crowd has the players alone before and after it, and the servers take their
// turns, three times over, so that what the machine's load does meanwhile falls on each alike.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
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
constexpr auto Afterwards = 60s;
constexpr std::size_t AddressSpace = std::size_t{4} << 30;
constexpr double Megabyte = 1 << 20;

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
    std::printf(
        "  %-34s %6d requests, %4d unanswered, %7.0f a second, median %6.1f ms, 99th percentile %7.1f ms, "
        "slowest %7.1f ms\n",
        what, figures.requests, figures.unanswered, figures.rate(), figures.medianTime * 1e3,
        figures.slowestPercentTime * 1e3, figures.slowestTime * 1e3);
}

void printRatio(const PlayFigures& crowded, const PlayFigures& alone) {
    std::printf("  %-34s %.2f of the rate alone\n", "", alone.rate() > 0 ? crowded.rate() / alone.rate() : 0);
}

/// The players beside a crowd, once it has opened its connections.
PlayFigures playBeside(server::test::ServerProcess& server, const CrowdSize& size, const char* what,
                       std::chrono::seconds patience = 5s) {
    const server::test::Crowd crowd(server.port(), size);
    if (!crowd.awaitOpen(30s)) std::printf("  the crowd could not open all its connections\n");
    std::this_thread::sleep_for(1s);
    const PlayFigures figures = server::test::play(server.port(), Accounts, Phase, 10, patience);
    printPlay(what, figures);
    std::printf("  %-34s the server closed %d of the crowd's connections", "", crowd.closedByServer());
    if (size.pipelining > 0) {
        std::printf("; %.1f MB of replies to those sending ahead",
                    static_cast<double>(crowd.pipelinedReplies()) / Megabyte);
    }
    std::printf("\n");
    return figures;
}

/// What the machine's TCP connections hold in the kernel's buffers, in bytes.
std::size_t tcpMemory() {
    std::ifstream status("/proc/net/sockstat");
    std::string word;
    while (status >> word) {
        if (word != "TCP:") continue;
        while (status >> word && word != "mem") {
        }
        std::size_t pages = 0;
        status >> pages;
        return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    }
    return 0;
}

bool saysIfGone(server::test::ServerProcess& server) {
    int status = 0;
    if (server.isRunning(&status)) return false;
    std::printf("  the server has gone: %s %d\n", WIFSIGNALED(status) ? "signal" : "status",
                WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    return true;
}

void measure(const std::string& program) {
    std::printf("%s\n", program.c_str());
    std::fflush(stdout);
    const TemporaryFolder folder;
    server::test::ServerProcess server(program, folder.path(), AddressSpace);
    makeAccounts(server.port());
    const double firstIdle = static_cast<double>(server.residentBytes()) / Megabyte;

    const PlayFigures alone = server::test::play(server.port(), Accounts, Phase);
    printPlay("alone", alone);
    printRatio(playBeside(server, {.trickling = 500, .idle = 2'000}, "beside 500 slow and 2,000 idle"), alone);
    const PlayFigures ownAddress =
        playBeside(server, {.idle = 16, .firstSource = "127.0.0.1"}, "beside 16 idle of their address", 1s);
    printRatio(ownAddress, alone);
    printRatio(playBeside(server, {.pipelining = 200, .firstSource = "127.2.0.1"}, "beside 200 sending ahead"), alone);

    const double idle = static_cast<double>(server.residentBytes()) / Megabyte;
    std::atomic<bool> isSampling = true;
    std::atomic<std::size_t> most = 0;
    std::atomic<std::size_t> mostTcp = 0;
    std::thread sampler([&] {
        while (isSampling) {
            most = std::max<std::size_t>(most, server.residentBytes());
            mostTcp = std::max(mostTcp.load(), tcpMemory());
            std::this_thread::sleep_for(100ms);
        }
    });
    printRatio(playBeside(server, {.uploading = 1'000, .firstSource = "127.0.0.2"}, "beside 1,000 uploading 4 MB"),
               alone);
    isSampling = false;
    sampler.join();
    std::printf(
        "  %-34s resident %.0f MB at first, %.0f MB before the uploads, at most %.0f MB beside them; the "
        "machine's TCP buffers at most %.0f MB\n",
        "", firstIdle, idle, static_cast<double>(most) / Megabyte, static_cast<double>(mostTcp) / Megabyte);
    if (saysIfGone(server)) return;
    std::this_thread::sleep_for(Afterwards);
    const double after = static_cast<double>(server.residentBytes()) / Megabyte;
    std::printf("  %-34s %.0f MB 60 s after they went: %.2f times the size before them\n", "", after, after / idle);
    if (saysIfGone(server)) return;

    const server::test::StopFigures stop = server::test::stopWhileTrickled(server, folder / "server.db", 100);
    std::printf("  %-34s %s after %.2f s; %d of %d acknowledged accounts kept; integrity %s\n",
                "SIGTERM beside 100 slow", stop.status == 0 ? "ended cleanly" : "killed", stop.seconds, stop.kept,
                stop.acknowledged, stop.integrity.c_str());
    std::fflush(stdout);
}

/// A server of its own for each program, then the players alone and beside the crowds, the servers in turn.
void measureSendingAhead(const std::vector<std::string>& programs) {
    constexpr int Rounds = 3;
    std::vector<TemporaryFolder> folders(programs.size());
    std::vector<std::unique_ptr<server::test::ServerProcess>> servers;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        servers.push_back(std::make_unique<server::test::ServerProcess>(programs[i], folders[i].path(), AddressSpace));
        makeAccounts(servers.back()->port());
    }
    for (int round = 1; round <= Rounds; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            std::printf("%s, round %d\n", programs[i].c_str(), round);
            server::test::ServerProcess& server = *servers[i];
            for (const auto connections : {server::test::Connections::Kept, server::test::Connections::EachRequest}) {
                const bool isKept = connections == server::test::Connections::Kept;
                PlayFigures before = server::test::play(server.port(), Accounts, Phase, 10, 5s, connections);
                printPlay(isKept ? "alone, connections kept" : "alone, a connection each", before);
                for (const char* action : {"zv/getUserBattleNumTopListAction", ""}) {
                    PlayFigures beside;
                    std::size_t replies = 0;
                    {
                        const server::test::Crowd crowd(
                            server.port(), {.pipelining = 200, .pipelinedAction = action, .firstSource = "127.2.0.1"});
                        if (!crowd.awaitOpen(30s)) std::printf("  the crowd could not open all its connections\n");
                        std::this_thread::sleep_for(1s);
                        beside = server::test::play(server.port(), Accounts, Phase, 10, 5s, connections);
                        replies = crowd.pipelinedReplies();
                    }
                    printPlay(*action ? "beside 200 sending the ranking" : "beside 200 sending the mix", beside);
                    // Alone again, so that the rate beside the crowd is set against the players' rate on either side
                    // of it, and a change in the machine's load meanwhile counts for less.
                    const PlayFigures after = server::test::play(server.port(), Accounts, Phase, 10, 5s, connections);
                    printPlay("alone", after);
                    const double aloneRate = (before.rate() + after.rate()) / 2;
                    std::printf("  %-34s %.2f of the rate alone on either side; %.1f MB of replies to the crowd\n", "",
                                aloneRate > 0 ? beside.rate() / aloneRate : 0, static_cast<double>(replies) / Megabyte);
                    before = after;
                }
            }
            std::fflush(stdout);
            if (saysIfGone(server)) return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("open files: up to %zu; a memory budget of %.0f MB on this machine\n", server::raiseOpenFileLimit(),
                static_cast<double>(server::memoryBudgetOfThisMachine()) / Megabyte);
    std::vector<std::string> programs(argv + 1, argv + argc);
    const bool isSendingAheadOnly = !programs.empty() && programs.front() == "--sending-ahead";
    if (isSendingAheadOnly) programs.erase(programs.begin());
    if (programs.empty()) programs.emplace_back(TENZARI_SERVER);
    if (isSendingAheadOnly) {
        measureSendingAhead(programs);
        return 0;
    }
    for (const std::string& program : programs) measure(program);
}
