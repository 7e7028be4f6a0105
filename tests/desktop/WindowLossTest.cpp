// A window destroyed under the game, as a program does on a display without a window manager, seen from outside.
#include <X11/Xlib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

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
            freopen("/dev/null", "w", stdout);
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

}  // namespace
