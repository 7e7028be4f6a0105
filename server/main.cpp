// tenzari-server: the game server on its own, for friends who share a world.

#include <getopt.h>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>

#include "server/GameServer.h"
#include "server/core/HttpServer.h"

namespace {

constexpr const char* Usage = R"(Usage: tenzari-server --data-dir DIR --port N [--bind ADDRESS]

  --data-dir DIR   where the database and the update files are kept
  --port N         the port to listen on; 0 takes a free one
  --bind ADDRESS   the address to listen on; 127.0.0.1 unless given
  --help           show this text

Games must sign with the server's salt: TENZARI_SIGN_SALT if set, else the text of DIR/sign-salt.
)";

/// -1 for a text that is no port.
int parsePort(std::string_view text) {
    std::uint16_t port = 0;
    const std::from_chars_result result = std::from_chars(text.begin(), text.end(), port);
    return result.ec == std::errc() && result.ptr == text.end() ? port : -1;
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

    const server::GameServer gameServer(options);
    std::printf("Listening on %s\n", gameServer.url().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr option Known[] = {{"data-dir", required_argument, nullptr, 'd'},
                                {"port", required_argument, nullptr, 'p'},
                                {"bind", required_argument, nullptr, 'b'},
                                {"help", no_argument, nullptr, 'h'},
                                {}};
    server::Options options{.port = -1};
    bool isUnderstood = true;
    for (int letter = 0; (letter = getopt_long(argc, argv, "", Known, nullptr)) != -1;) {
        switch (letter) {
            case 'd': options.dataDir = optarg; break;
            case 'p': options.port = parsePort(optarg); break;
            case 'b': options.bindAddress = optarg; break;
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
