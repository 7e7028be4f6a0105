// The game finds its resources beside it in a build tree, and where an install put them from any prefix.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "desktop/PackagedFolder.h"
#include "engine/base/Files.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using desktop::findPackagedDir;

TEST(PackagedFolderTest, IsBesideTheProgramInABuildTreeAndUnderTheInstallsShareOtherwise) {
    const TemporaryFolder folder;
    fs::create_directories(folder / "build/res");
    fs::create_directories(folder / "prefix/games");
    fs::create_directories(folder / "prefix/share/games/tenzari/res");
    EXPECT_EQ(findPackagedDir(folder / "build", "../share/games/tenzari"), folder / "build");
    EXPECT_EQ(findPackagedDir(folder / "prefix/games", "../share/games/tenzari"),
              folder / "prefix/share/games/tenzari");
}

TEST(PackagedFolderTest, WithoutResourcesTheStartFailsAndNamesWhereItLooked) {
    const TemporaryFolder folder;
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "share/tenzari");
    engine::files::write(folder / "share/tenzari/res", "");  // A file where the folder should be.
    EXPECT_THAT([&] { findPackagedDir(folder / "bin", "../share/tenzari"); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::HasSubstr((folder / "bin/res").string()),
                                   testing::HasSubstr((folder / "share/tenzari/res").string()))));
}

}  // namespace
