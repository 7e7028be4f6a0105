// A start that cannot go on, seen from outside the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/FolderLock.h"
#include "engine/base/Files.h"
#include "tests/support/TemporaryFolder.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string terminal;
};

/// Where there is no display, the message box cannot wait for a click, so the program ends at once.
Outcome startWithoutDisplay(const std::filesystem::path& dataDir) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " TENZARI_PROGRAM
                                " --data-dir '" +
                                dataDir.string() + "' 2>&1";
    Outcome outcome;
    std::FILE* output = popen(command.c_str(), "r");
    for (int byte; (byte = std::fgetc(output)) != EOF;) outcome.terminal += static_cast<char>(byte);
    const int status = pclose(output);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(StartFailureTest, EachReasonIsToldAndEndsTheProgramWithAFailure) {
    const TemporaryFolder folder;
    engine::files::write(folder / "file", "");
    const desktop::FolderLock playing(folder / "playing");
    const struct {
        std::filesystem::path dataDir;
        const char* message;
    } cases[] = {
        {folder / "file/data", "tenzari: "},
        {folder / "playing", "tenzari: another Tenzari is already playing the save in "},
        {folder / "fresh", "tenzari: cannot reach the display"},
    };
    for (const auto& start : cases) {
        const Outcome outcome = startWithoutDisplay(start.dataDir);
        EXPECT_EQ(outcome.exitCode, 1) << start.dataDir;
        EXPECT_THAT(outcome.terminal, testing::HasSubstr(start.message));
    }
}

std::vector<pid_t> childrenOf(pid_t parent) {
    const std::string list = "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children";
    std::istringstream numbers(engine::files::read(list).value_or(""));
    std::vector<pid_t> children;
    for (pid_t child = 0; numbers >> child;) children.push_back(child);
    return children;
}

/// ctest runs this beneath a display of its own, which outlives the game as a desktop would.
TEST(StartFailureTest, TheMessageBoxEndsWithTheGame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "There is no display to show the box on.";
    const TemporaryFolder folder;
    engine::files::write(folder / "file", "");
    const std::string dataDir = (folder / "file/data").string();
    // Whatever the game leaves behind comes to this process, to be seen and ended.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t game = fork();
    if (game == 0) {
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        execl(TENZARI_PROGRAM, TENZARI_PROGRAM, "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }
    std::vector<pid_t> box;
    for (int tries = 0; tries < 400 && box.empty(); ++tries) {
        usleep(25'000);
        box = childrenOf(game);
    }
    ASSERT_EQ(box.size(), 1u) << "no message box came up";

    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    bool hasEnded = false;
    for (int tries = 0; tries < 100 && !hasEnded; ++tries) {
        usleep(20'000);
        hasEnded = waitpid(box[0], nullptr, WNOHANG) == box[0];
    }
    if (!hasEnded) {
        kill(box[0], SIGKILL);
        waitpid(box[0], nullptr, 0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_TRUE(hasEnded) << "the message box outlived the game";
}

}  // namespace
