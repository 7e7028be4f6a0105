// A start that cannot go on, seen from outside the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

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

}  // namespace
