/*
 * Offers resource packages from the server's data directory and checks which table values and
 * version the game ends up with. Each package holds a single table with one entry, answer, whose
 * value tells which package is in force; 0 means that none is. The tests launch repeatedly over
 * the same stored data, so what an earlier start downloaded is there for the next.
 */
#include "engine/base/Files.h"
#include "framework/GameInfo.h"
#include "online/UpdateLayer.h"
#include "online/Versions.h"
#include "tests/support/GameTest.h"
#include "tests/support/Zip.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

class HotUpdate : public GameTest {
protected:
    // The package is written before the version that announces it, so the version does not name a
    // package that is not there yet.
    void offer(const std::string& version, const std::string& package) {
        engine::files::write(server().dataDir() / "updates/res.zip", package);
        engine::files::write(server().dataDir() / "updates/version.txt", version);
    }
    static std::string packageWithAnswer(int value) {
        return zipOf({{"Json/WJ_GameSet.json", format(R"({"WJ_GameSet":[{"Name":"answer","Value":%d}]})", value)}});
    }
};

TEST_F(HotUpdate, ReplacesATableAndABrokenPackageChangesNothing) {
    offer("2.18.1", packageWithAnswer(42));
    launch();
    EXPECT_EQ(getGameSetByKey("answer"), 0) << "the old table is in the cache when the package arrives";
    waitForText("准备更新");
    screenshot("online/update");
    waitForScene(scene::Login);
    settle();
    EXPECT_EQ(getGameSetByKey("answer"), 42);
    EXPECT_TRUE(shows("资源版本:2.18.1"));
    screenshot("online/whats-new");
    tap("Button_2231");

    // Half an archive lacks the directory that a zip file keeps at its end, so unpacking fails.
    // Table and version must both stay at the last good update.
    const std::string package = packageWithAnswer(43);
    offer("2.18.2", package.substr(0, package.size() / 2));
    launchToLogin();
    EXPECT_THAT(logLines(), Contains(HasSubstr("uncompress file error")));
    EXPECT_EQ(getGameSetByKey("answer"), 42);
    EXPECT_TRUE(shows("资源版本:2.18.1"));
    EXPECT_FALSE(isShown("NewVersion"));
}

TEST_F(HotUpdate, ANewAccountKeepsWhatWasDownloadedAndHasNoNewsAtItsSecondStart) {
    offer("2.18.1", packageWithAnswer(42));
    launchToLogin("tablet");
    // With the offer withdrawn, the 42 below can come only from the earlier download.
    std::filesystem::remove_all(server().dataDir() / "updates");

    launchToLogin("tablet");
    EXPECT_EQ(getGameSetByKey("answer"), 42);
    EXPECT_FALSE(isShown("NewVersion"));
}

TEST_F(HotUpdate, ANewApplicationDropsWhatWasDownloadedForTheOldOne) {
    offer("2.18.1", packageWithAnswer(42));
    enterGame();
    // Makes the stored data look like that of an older application. Neither the 42 downloaded
    // before nor the 43 offered for 2.17 may apply now, and the version falls back to 2.18.0.
    AppVersion.set("2.17");
    offer("2.17.9", packageWithAnswer(43));

    launchToLogin();
    EXPECT_EQ(getGameSetByKey("answer"), 0);
    EXPECT_EQ(AppVersion.get(), "2.18");
    EXPECT_EQ(ResourceVersion.get(), "2.18.0");
    EXPECT_TRUE(isShown("NewVersion"));
}

}  // namespace
