// tenzari-server: the game server on its own, for friends who share a world.

#include <getopt.h>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "server/GameServer.h"
#include "server/core/HttpServer.h"

namespace {

constexpr const char* Usage = R"(Usage: tenzari-server --data-dir DIR --port N [--bind ADDRESS] [--memory-budget MB]

  --data-dir DIR        where the database and the update files are kept
  --port N              the port to listen on; 0 takes a free one
  --bind ADDRESS        the address to listen on; 127.0.0.1 unless given
  --memory-budget MB    what requests may hold in memory together; a sixteenth of the
                        machine's memory unless given, within 64 and 1024
  --help                show this text

Games must sign with the server's salt: TENZARI_SIGN_SALT if set, else the text of DIR/sign-salt.
)";

/// A block at least this large is mapped on its own.
constexpr int LargeBlock = 1 << 20;

/// -1 for a text that is no port.
int parsePort(std::string_view text) {
    std::uint16_t port = 0;
    const std::from_chars_result result = std::from_chars(text.begin(), text.end(), port);
    return result.ec == std::errc() && result.ptr == text.end() ? port : -1;
}

/// 0 for a text that is no number of megabytes.
std::size_t parseMegabytes(std::string_view text) {
    constexpr std::size_t Most = std::size_t{1} << 20;
    std::size_t megabytes = 0;
    const std::from_chars_result result = std::from_chars(text.begin(), text.end(), megabytes);
    const bool isNumber = result.ec == std::errc() && result.ptr == text.end() && megabytes <= Most;
    return isNumber ? megabytes << 20 : 0;
}

void serveUntilTold(const server::Options& options) {
    // Blocked before any thread starts, so that these signals come to `sigwait` alone.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Each connection is a file, and a shared server may hold thousands.
    server::raiseOpenFileLimit();
#ifdef __GLIBC__
    // Bodies of megabytes are mapped each on its own and given back to the system as soon as they are freed, rather
    // than left in the heap, where they would stay once a crowd has gone.
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
#endif

    const server::GameServer gameServer(options);
    std::printf("Listening on %s\n", gameServer.url().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr option Known[] = {
        {"data-dir", required_argument, nullptr, 'd'}, {"port", required_argument, nullptr, 'p'},
        {"bind", required_argument, nullptr, 'b'},     {"memory-budget", required_argument, nullptr, 'm'},
        {"help", no_argument, nullptr, 'h'},           {}};
    server::Options options{.port = -1};
    bool isUnderstood = true;
    for (int letter = 0; (letter = getopt_long(argc, argv, "", Known, nullptr)) != -1;) {
        switch (letter) {
            case 'd': options.dataDir = optarg; break;
            case 'p': options.port = parsePort(optarg); break;
            case 'b': options.bindAddress = optarg; break;
            case 'm':
                options.memoryBudget = parseMegabytes(optarg);
                isUnderstood = isUnderstood && options.memoryBudget > 0;
                break;
            case 'h': std::fputs(Usage, stdout); return 0;
            default: isUnderstood = false;
        }
    }
    if (!isUnderstood || optind < argc || options.dataDir.empty() || options.port < 0) {
        std::fputs(Usage, stderr);
        return 2;
    }

    try {
        serveUntilTold(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tenzari-server: %s\n", failure.what());
        return 1;
    }
}
