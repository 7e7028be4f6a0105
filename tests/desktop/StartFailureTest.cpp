// A start that cannot go on, seen from outside the program.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "desktop/FolderLock.h"
#include "engine/base/Files.h"
#include "tests/desktop/DisplayedGame.h"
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

/// The refused game, started on the test's display with a data folder that cannot be made.
pid_t startRefused(const TemporaryFolder& folder) {
    engine::files::write(folder / "file", "");
    const std::string dataDir = (folder / "file/data").string();
    const pid_t game = fork();
    if (game == 0) {
        // Between fork and exec only plain system calls are safe: a stream's lock may be held by a thread now gone.
        dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO);
        execl(TENZARI_PROGRAM, TENZARI_PROGRAM, "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }
    return game;
}

/// The box, drawn by the game or, without the game's font, by the system in a process of its own.
std::optional<::Window> awaitBox(Display* display) {
    std::optional<::Window> window;
    for (int tries = 0; tries < 400 && !window; ++tries) {
        usleep(25'000);
        window = windowTitled(display, "灯影三国");
    }
    return window;
}

/// ctest runs this beneath a display of its own, which outlives the game as a desktop would. The box is the game's own
/// window, titled in the game's language, and it waits for the player: closed, it ends the game with a failure, and a
/// signal ends the game and the box with it.
TEST(StartFailureTest, TheMessageBoxWaitsForThePlayerAndEndsWithTheGame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "There is no display to show the box on.";
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    Display* display = connection.get();
    ASSERT_NE(display, nullptr);
    for (const bool closedByThePlayer : {true, false}) {
        SCOPED_TRACE(closedByThePlayer ? "closed" : "ended by a signal");
        const TemporaryFolder folder;
        const pid_t game = startRefused(folder);
        const std::optional<::Window> box = awaitBox(display);
        if (!box) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
            FAIL() << "no message box came up";
        }
        usleep(300'000);
        EXPECT_EQ(waitpid(game, nullptr, WNOHANG), 0) << "the box did not wait";

        if (closedByThePlayer) {
            askToClose(display, *box);
            EXPECT_EQ(endWithin(game, 10), 1);
        } else {
            kill(game, SIGTERM);
            EXPECT_EQ(endWithin(game, 10), -SIGTERM);
        }
        usleep(300'000);
        EXPECT_FALSE(windowTitled(display, "灯影三国")) << "the box outlived the game";
    }
}

}  // namespace
