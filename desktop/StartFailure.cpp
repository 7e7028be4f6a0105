#include "desktop/StartFailure.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/ErrorBox.h"

namespace desktop {
namespace {

pid_t game = 0;

/// Runs in every child forked from here on, as the system's message box, which stands in when the game's font is
/// missing, may be drawn in one of its own: nothing of the game outlives it, whatever ends it.
void endWithTheGame() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The game may have ended before the line above.
    if (getppid() != game) _exit(EXIT_FAILURE);
}

}  // namespace

std::string startFailureText(const std::string& reason) {
    return "游戏未能启动。\n\n" + reason;
}

int reportStartFailure(const std::string& reason) {
    std::fprintf(stderr, "tenzari: %s\n", reason.c_str());
    game = getpid();
    pthread_atfork(nullptr, nullptr, endWithTheGame);
    // While the box waits, a signal ends the game as it would any program, and so the box with it.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    // A game started from a menu has no terminal to be read. Without a display the box fails, and the line is all.
    const std::filesystem::path programDir = std::filesystem::canonical("/proc/self/exe").parent_path();
    engine::showErrorBox("灯影三国", startFailureText(reason), programDir / "res/font/CUHEISJ.TTF");
    return EXIT_FAILURE;
}

}  // namespace desktop
