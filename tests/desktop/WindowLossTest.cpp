// A window destroyed under the game, as a program does on a display without a window manager, seen from outside; and
// the watch that notices it.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/app/WindowWatch.h"
#include "tests/desktop/DisplayedGame.h"
#include "tests/support/TemporaryFolder.h"

namespace {

/// ctest runs this beneath a display of its own, with no window manager: nothing but the test can close the window.
TEST(WindowLossTest, AWindowDestroyedUnderTheGameEndsItThroughItsQuitPath) {
    if (!std::getenv("TENZARI_DISPLAY_OF_ITS_OWN")) GTEST_SKIP() << "It needs a display of its own.";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (const bool minimised : {false, true}) {
        const TemporaryFolder folder;
        const std::string dataDir = (folder / "data").string();
        const pid_t game = fork();
        if (game == 0) {
            // Between fork and exec only plain system calls are safe: a stream's lock may be held by a thread now gone.
            dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
            execl(TENZARI_PROGRAM, TENZARI_PROGRAM, "--data-dir", dataDir.c_str(), nullptr);
            _exit(127);
        }
        std::optional<::Window> window;
        for (int tries = 0; tries < 600 && !window; ++tries) {
            usleep(50'000);
            window = windowOf(display, game);
        }
        ASSERT_TRUE(window) << "no window came up";
        sleep(2);  // The game draws its first screens.
        // Without a window manager, hiding the window is the nearest to minimising it: the game goes to the background.
        if (minimised) XUnmapWindow(display, *window);
        XSync(display, False);
        usleep(300'000);
        XDestroyWindow(display, *window);
        XSync(display, False);

        EXPECT_EQ(endWithin(game, 20), 0) << (minimised ? "hidden" : "shown");
        EXPECT_TRUE(std::filesystem::exists(folder / "data/settings.xml")) << "the save is folded as at a normal close";
    }
    XCloseDisplay(display);
}

int othersErrors = 0;

int countOthersErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    ++othersErrors;
    return 0;
}

/// A watch made while another lives: what each hears, told by the exit code, since a process that would hand an error
/// to itself forever cannot tell its test anything.
int watchTwice() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 10;
    SDL_Window* window = SDL_CreateWindow("watched", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 11;
    Display* display = info.info.x11.display;
    XSetErrorHandler(countOthersErrors);
    {
        const engine::WindowWatch first(*window);
        const engine::WindowWatch second(*window);
        // An error about something else goes where errors went before.
        XFreePixmap(display, 1);
        XSync(display, False);
        if (othersErrors != 1) return 1;
        // The window destroyed by another client: the first watch still hears of it.
        Display* other = XOpenDisplay(nullptr);
        XDestroyWindow(other, info.info.x11.window);
        XSync(other, False);
        XMapWindow(display, info.info.x11.window);
        XSync(display, False);
        if (!first.isWindowLost() || othersErrors != 1) return 2;
    }
    // SDL is not asked to close a window that has gone.
    return XSetErrorHandler(nullptr) == countOthersErrors ? 0 : 3;
}

TEST(WindowLossTest, ASecondWatchLeavesTheFirstInChargeAndGivesTheErrorsBackAsTheyWere) {
    if (!std::getenv("TENZARI_DISPLAY_OF_ITS_OWN")) GTEST_SKIP() << "It needs a display of its own.";
    const pid_t watcher = fork();
    if (watcher == 0) _exit(watchTwice());
    EXPECT_EQ(endWithin(watcher, 20), 0);
}

}  // namespace
