#include "desktop/StartFailure.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/ErrorBox.h"

namespace desktop {

std::string startFailureText(const std::string& reason) {
    return "游戏未能启动。\n\n" + reason;
}

int reportStartFailure(const std::string& reason) {
    std::fprintf(stderr, "tenzari: %s\n", reason.c_str());
    // A signal ends the game as it would any program, and so the box with it; the box's window takes SIGTERM and
    // SIGINT for a close.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    // A game started from a menu has no terminal to be read. Without a display the box fails, and the line is all.
    const std::filesystem::path programDir = std::filesystem::canonical("/proc/self/exe").parent_path();
    engine::showErrorBox("灯影三国", startFailureText(reason), programDir / "res/font/CUHEISJ.TTF");
    return EXIT_FAILURE;
}

}  // namespace desktop
