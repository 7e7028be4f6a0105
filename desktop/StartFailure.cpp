#include "desktop/StartFailure.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/app/Display.h"

namespace desktop {
namespace {

pid_t game = 0;

/// Runs in every child forked from here on, as the message box may be drawn in one of its own: nothing of the game
/// outlives it, whatever ends it.
void endWithTheGame() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The game may have ended before the line above.
    if (getppid() != game) _exit(EXIT_FAILURE);
}

}  // namespace

int reportStartFailure(const std::string& reason) {
    std::fprintf(stderr, "tenzari: %s\n", reason.c_str());
    game = getpid();
    pthread_atfork(nullptr, nullptr, endWithTheGame);
    // While the box waits, a signal ends the game as it would any program, and so the box with it.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    // A game started from a menu has no terminal to be read. Without a display the box fails, and the line is all.
    engine::showErrorBox("Tenzari", reason);
    return EXIT_FAILURE;
}

}  // namespace desktop
