/*
 * Offers a version and a zip package from a local server and checks what an updater makes of them:
 * the outcome it reports, the files on disk and the version it records. The fixture is the
 * updater's delegate and gathers the reports in strings and counters, which check() hands over and
 * resets after each round. Tests set the offered version or package first and then call check().
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <atomic>
#include <utility>

#include "engine/base/Files.h"
#include "engine/net/ResourceUpdater.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/WebFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/Zip.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

class ResourceUpdaterTest : public WebFixture, public ResourceUpdater::Delegate {
protected:
    ResourceUpdaterTest() {
        server_.Get("/version.txt", [this](const auto&, httplib::Response& response) {
            response.set_content(offered_, "text/plain");
            // An empty string stands for a file that the server does not have.
            if (offered_.empty()) response.status = 404;
        });
        server_.Get("/res.zip", [this](const auto&, httplib::Response& response) {
            ++downloads_;
            response.set_content(package_, "application/zip");
            if (package_.empty()) response.status = 404;
        });
        for (const auto& [name, content] : installed_) files::write(root_ / name, content);
        files::setSearchPaths({"res"});
        settings_.setString("versionRes", "2.18.9");
        updater_->setDelegate(this);
        updater_->setLimits({.packedSize = 2000, .unpackedSize = 10'000, .entries = 4});
    }

    void onSuccess() override { outcome_ += "success"; }
    void onError(ResourceUpdater::ErrorCode code) override { outcome_ += "error " + std::to_string(int(code)); }
    void onProgress(int percent) override { percent_ = percent; }

    std::string check() {
        EXPECT_TRUE(updater_->checkUpdate());
        settle();
        // Emptying the outcome lets one test check several times, and a report made twice would
        // show as a joined string.
        return std::exchange(outcome_, {});
    }

    /// Every file in and beside the download folder.
    Tree tree() const {
        Tree found;
        for (const auto& entry : fs::recursive_directory_iterator(root_.path())) {
            if (entry.is_directory()) continue;
            found[entry.path().lexically_relative(root_.path())] = files::read(entry.path().string()).value_or("");
        }
        return found;
    }

    const Tree installed_{{"download/res/a.txt", "old"}, {"download/kept.txt", "kept"}};
    std::string offered_ = "2.18.10\n";
    std::string package_ = zipOf({{"res/", "", S_IFDIR}, {"res/a.txt", "new"}, {"res/Json/表.json", "[]"}});
    // Counted in the server's handler, which runs on another thread than the test.
    std::atomic<int> downloads_ = 0;
    std::string outcome_;
    int percent_ = -1;

    // The updater below is built from these members, so they must be declared before it; being
    // last, it is also destroyed first. The settings have a folder of their own, which keeps their
    // files out of tree().
    TemporaryFolder root_;
    TemporaryFolder settingsFolder_;
    SettingsStore settings_{settingsFolder_.path()};
    // Optional, so that a test can destroy the updater in the middle of a check.
    std::optional<ResourceUpdater> updater_{
        std::in_place, client_, settings_, url("/res.zip"), url("/version.txt"), root_ / "download/"};
};

TEST_F(ResourceUpdaterTest, LaysANewerPackageOverTheInstalledFiles) {
    EXPECT_EQ(check(), "success");
    EXPECT_EQ(percent_, 100);
    EXPECT_EQ(updater_->getVersion(), "2.18.10");
    EXPECT_EQ(
        tree(),
        (Tree{{"download/res/a.txt", "new"}, {"download/res/Json/表.json", "[]"}, {"download/kept.txt", "kept"}}));
    EXPECT_EQ(files::read("res/a.txt"), "new");

    // The recorded version now equals the offered one, so the same package is not taken twice.
    EXPECT_EQ(check(), "error 2");
    // The download folder comes first, which is why res/a.txt is read in its new form above.
    EXPECT_THAT(files::getSearchPaths(), testing::ElementsAre(root_ / "download/", "res"));
}

TEST_F(ResourceUpdaterTest, DownloadsOnlyAGreaterVersion) {
    settings_.setString("versionRes", "2.18.999");
    // Versions compare number by number: 2.9.1000 is below 2.18.999 because 9 is below 18, though
    // as text it would be above. 3.0 is turned down although its first number is greater.
    for (const char* version : {"2.18.999", "2.9.1000", "3.0", "<html>"}) {
        offered_ = version;
        EXPECT_EQ(check(), "error 2") << version;
    }
    offered_ = "";
    EXPECT_EQ(check(), "error 1");
    EXPECT_EQ(downloads_, 0);
    offered_ = "2.19.0";
    EXPECT_EQ(check(), "success");
}

TEST_F(ResourceUpdaterTest, ABadPackageLeavesEverythingAsItWas) {
    // A good entry precedes the bad one, so a package unpacked in place would show as a changed
    // a.txt.
    const auto after = [](const ZipEntry& bad) { return zipOf({{"res/a.txt", "new"}, bad}); };
    std::string corrupt = after({"b.txt", "marker"});
    corrupt[corrupt.find("b.txt") + 7] ^= 1;
    // The unpacked total of the bomb is 10'003 bytes against a limit of 10'000, and five entries
    // exceed the limit of four. The two cases with an outcome of their own fail at the download:
    // 2001 bytes against 2000, and a 404.
    const struct {
        const char* fault;
        std::string package;
        const char* outcome = "error 3";
    } cases[] = {
        {"climbs out", after({"res/../../escaped.txt", "x"})},
        {"climbs out by backslash", after({"..\\escaped.txt", "x"})},
        {"absolute", after({root_ / "escaped.txt", "x"})},
        {"link", after({"link", "..", S_IFLNK})},
        {"bomb", after({"b.txt", std::string(10'000, 'x')})},
        {"many entries", zipOf({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}})},
        {"corrupt", corrupt},
        {"no zip", "<html>"},
        {"oversized", std::string(2001, 'x'), "error 1"},
        {"missing", "", "error 1"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.fault);
        package_ = bad.package;
        EXPECT_EQ(check(), bad.outcome);
        EXPECT_EQ(tree(), installed_);
        EXPECT_EQ(updater_->getVersion(), "2.18.9");
    }
}

TEST_F(ResourceUpdaterTest, APackageThatCouldNotBeWrittenIsNotDownloadedAgain) {
    // The package needs a folder of this name, so laying out its files fails after a good
    // download.
    files::write(root_ / "download/res/Json", "a file in the folder's way");
    EXPECT_EQ(check(), "error 0");
    EXPECT_EQ(tree().at("download/res/a.txt"), "old");
    fs::remove(root_ / "download/res/Json");
    EXPECT_EQ(check(), "success");
    // The second check finished from the package already fetched.
    EXPECT_EQ(downloads_, 1);
}

TEST_F(ResourceUpdaterTest, ADestroyedUpdaterReportsNothing) {
    EXPECT_TRUE(updater_->checkUpdate());
    EXPECT_FALSE(updater_->checkUpdate());
    // Destroyed while the check is under way; what it still had queued must not reach the delegate
    // when settle() runs it.
    updater_.reset();
    settle();
    EXPECT_EQ(outcome_, "");
    EXPECT_EQ(percent_, -1);
}

}  // namespace
}  // namespace engine
