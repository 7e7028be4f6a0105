// The window's last placement, kept in a file of the host's beside the save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "desktop/WindowState.h"
#include "engine/base/Log.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using engine::Placement;

TEST(WindowStateTest, KeepsTheSizeAndWhetherTheWindowFilledTheScreenAndRefusesWhatIsNoPlacement) {
    const TemporaryFolder folder;
    const std::filesystem::path file = desktop::windowStatePath(folder.path());
    EXPECT_EQ(desktop::loadWindowState(file), std::nullopt) << "no file yet";
    // Each placement is saved over the one before, so this also covers replacing a file that
    // exists.
    for (const Placement& placement :
         {Placement{{1310, 800}, Placement::State::Normal}, Placement{{1048, 640}, Placement::State::Maximised},
          Placement{{524, 320}, Placement::State::FullScreen}}) {
        ASSERT_TRUE(desktop::saveWindowState(file, placement));
        EXPECT_EQ(desktop::loadWindowState(file), placement);
    }

    // Set up after the load with no file, so that load is not counted among the eight warnings.
    std::vector<std::string> warnings;
    engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    // In turn: nothing, no state, an unknown state, a zero width, a negative width, a height too
    // large, a word too many, and a width that is no number.
    for (const char* wrong : {"", "1310 800", "1310 800 tall", "0 640 normal", "-5 640 normal", "1310 99999 normal",
                              "1310 800 normal more", "wide 800 normal"}) {
        // The temporary stream closes at the end of this statement, so the load below sees the
        // whole text.
        std::ofstream(file) << wrong << '\n';
        EXPECT_EQ(desktop::loadWindowState(file), std::nullopt) << wrong;
    }
    // The sink refers to the local warnings, so it must go before they do.
    engine::setLogSink({});
    EXPECT_EQ(warnings.size(), 8u) << "each names the file and what it holds";
}

TEST(WindowStateTest, APlacementThatCannotTakeTheFilesPlaceLeavesNothingBehind) {
    const TemporaryFolder folder;
    const std::filesystem::path file = desktop::windowStatePath(folder.path());
    // A folder standing at the file's path cannot be replaced by a file, which makes the save
    // fail.
    std::filesystem::create_directory(file);
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    EXPECT_FALSE(desktop::saveWindowState(file, Placement{{1310, 800}, Placement::State::Normal}));
    engine::setLogSink({});
    // The folder is the only entry left, so the failed save has not left a partly written file
    // beside it.
    EXPECT_THAT(std::vector(std::filesystem::directory_iterator(folder.path()), {}),
                testing::ElementsAre(testing::Property(&std::filesystem::directory_entry::path, file)));
}

}  // namespace
