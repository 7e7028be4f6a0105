/*
 * Checks a settings store against real files, including what survives when the process is killed,
 * the disk fills up, a file refuses writes or memory runs out. The faults are scoped objects: they
 * begin where they are declared and end with their block, so the checks after a block run with the
 * system back to normal. To learn what has reached the disk, tests copy the folder while the store
 * is still open, load a second store from the copy and compare its XML with that of the live one.
 * Snapshot and journal file names are spelled out here, so renaming them in the store breaks these
 * tests.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <random>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SettingsXml.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A file that gives no content yields a readable marker, so a failed comparison says so, and an
// empty file still differs from an absent one.
std::string contentOf(const fs::path& file) {
    return files::read(file.string()).value_or("(missing)");
}

/// While one lives, the process can map only so much more memory than it has now.
class MemoryLimit {
public:
    // RLIMIT_AS counts the whole address space, not what is added from now on, so the present size
    // has to go into the limit. The first number in statm is that size in pages: 50,000 pages of
    // 4,096 bytes and 1,000,000 more give a limit of 205,800,000 bytes.
    explicit MemoryLimit(rlim_t more) {
        getrlimit(RLIMIT_AS, &before_);
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        // The hard limit stays as it was. Lowering it too would keep an unprivileged process from
        // raising the soft limit again in the destructor.
        const rlimit limit{pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + more, before_.rlim_max};
        setrlimit(RLIMIT_AS, &limit);
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &before_); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;

private:
    rlimit before_{};
};

/// While one lives, a file can be neither written nor removed, as after "chattr +i". Setting that needs a right.
class Immutable {
public:
    // Reading rights are enough for the flag calls, and the descriptor stays open because the
    // destructor needs it to clear the flag. If the file cannot be opened, the calls fail and
    // isSet() is false.
    explicit Immutable(const fs::path& file) : descriptor_(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        isSet_ = setFlag(true);
    }
    ~Immutable() {
        if (isSet_) setFlag(false);
        close(descriptor_);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    bool isSet() const { return isSet_; }

private:
    bool setFlag(bool isOn) const {
        int flags = 0;
        // The set call replaces the whole set of flags, so the present ones are read first and
        // just one bit is changed.
        if (ioctl(descriptor_, FS_IOC_GETFLAGS, &flags) != 0) return false;
        flags = isOn ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        return ioctl(descriptor_, FS_IOC_SETFLAGS, &flags) == 0;
    }

    int descriptor_;
    bool isSet_ = false;
};

/// Why a file made immutable in the folder would go on taking writes through a descriptor opened before, or nothing.
/// ext4 refuses such writes; tmpfs takes them, and some file systems cannot make a file immutable at all.
std::optional<std::string> whyOpenFilesStayWritable(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    files::write(probe, "");
    // Opened before the file is frozen, since afterwards opening it for writing would be refused
    // and the question could not be put.
    const int writer = open(probe.c_str(), O_WRONLY | O_CLOEXEC);
    std::optional<std::string> reason;
    {
        // The block has to end before the probe is removed, because an immutable file cannot be
        // deleted either.
        const Immutable frozen(probe);
        if (!frozen.isSet())
            reason = "files cannot be made immutable here";
        else if (pwrite(writer, "x", 1, 0) == 1)
            reason = "a file made immutable here still takes writes through a descriptor opened before";
    }
    close(writer);
    fs::remove(probe);
    return reason;
}

class SettingsStoreTest : public testing::Test {
protected:
    ~SettingsStoreTest() override { setLogSink(sink_); }

    /// What the next start would find if the process were killed now.
    std::string contentAfterKill() const {
        const TemporaryFolder copy;
        fs::copy(folder_.path(), copy.path());
        return SettingsStore(copy.path()).toXml();
    }

    TemporaryFolder folder_;
    // Installs a silent sink and keeps the one it replaced, which the destructor puts back.
    // Without that the silence would outlast the test.
    LogSink sink_ = setLogSink([](LogLevel, const std::string&) {});
};

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesComeBackUnchanged) {
    // Each text serves as key and as value. The one with a zero byte needs the s suffix, as a
    // plain literal would end at that byte.
    const std::string texts[] = {"",          " edge ", "<a>&amp;]]>",      "\"'",  "a\nb\r\n\tc",
                                 "\0\1\x1f"s, "\\0a\\", "\xFF\xFE\xE9\x93", "银币😀"};
    const auto expectAll = [&](const SettingsStore& store) {
        for (const std::string& text : texts) EXPECT_EQ(store.getString(text, "missing"), text);
        EXPECT_TRUE(store.getBool("bool", false));
        EXPECT_EQ(store.getInt("int", 0), std::numeric_limits<int>::min());
        // The comparison is exact, so the file must carry enough digits: 1.0f / 3 needs about
        // nine, 0.333333343, and a shorter text could be read back as a neighbouring float. The
        // double below is far too small for a float and would become 0 if it passed through one.
        EXPECT_EQ(store.getFloat("float", 0), 1.0f / 3);
        EXPECT_EQ(store.getDouble("double", 0), -1e-300 / 3);
        EXPECT_THAT(store.getData("data"), testing::ElementsAre(0, 255, 10));
        EXPECT_FALSE(store.contains("removed"));
    };
    {
        SettingsStore store(folder_.path());
        for (const std::string& text : texts) store.setString(text, text);
        store.setBool("bool", true);
        store.setInt("int", std::numeric_limits<int>::min());
        store.setFloat("float", 1.0f / 3);
        store.setDouble("double", -1e-300 / 3);
        store.setData("data", {0, 255, 10});
        store.setInt("removed", 1);
        store.remove("removed");
        expectAll(store);
        EXPECT_EQ(contentAfterKill(), store.toXml());
    }
    // After a clean end the XML file is the whole save.
    const TemporaryFolder elsewhere;
    fs::copy(folder_ / "settings.xml", elsewhere.path());
    expectAll(SettingsStore(elsewhere.path()));
}

TEST_F(SettingsStoreTest, ReadsOfAnotherTypeConvertNumbersOnly) {
    SettingsStore store(folder_.path());
    store.setInt("int", 3);
    store.setDouble("huge", 1e30);
    store.setString("text", "4");
    EXPECT_EQ(store.getFloat("int", 0), 3);
    EXPECT_EQ(store.getString("int", "fallback"), "fallback");
    // 1e30 does not fit an int, so the fallback comes back instead of a clipped number. The string
    // "4" in the next line is not parsed either.
    EXPECT_EQ(store.getInt("huge", -1), -1);
    EXPECT_EQ(store.getInt("text", -1), -1);
    EXPECT_TRUE(store.getBool("missing", true));
}

TEST_F(SettingsStoreTest, AnUnchangedValueWritesNothing) {
    SettingsStore store(folder_.path());
    store.setString("name", "赵云");
    const std::string journal = contentOf(folder_ / "settings.journal.0");
    // An equal value and the removal of an absent key must both leave the journal as it is, byte
    // for byte. Comparing toXml() would not notice a needless record.
    store.setString("name", "赵云");
    store.remove("missing");
    EXPECT_EQ(contentOf(folder_ / "settings.journal.0"), journal);
}

TEST_F(SettingsStoreTest, AdoptsOnlyASoundStoreAndKeepsNothingOfItsOwn) {
    const TemporaryFolder elsewhere;
    SettingsStore other(elsewhere.path());
    other.setInt("theirs", 2);
    const std::string xml = other.toXml();

    std::string changed = xml;
    // Swaps nine characters for nine, so the text stays well formed and the value keeps its type.
    // It is refused only if the store can tell that the content was altered.
    changed.replace(changed.find("value=\"2\""), 9, "value=\"3\"");

    SettingsStore store(folder_.path());
    store.setInt("ours", 1);
    store.flush();
    for (const std::string& bad :
         {""s, "junk"s, xml.substr(0, xml.size() - 3), changed, "<other/>"s,
          R"(<settings><int key="a" value="1x"/></settings>)"s, R"(<settings><int value="1"/></settings>)"s,
          R"(<settings><list key="a" value=""/></settings>)"s,
          R"(<settings><string key="a" value="\1"/></settings>)"s}) {
        EXPECT_FALSE(store.adoptXml(bad)) << bad;
    }
    // A refused text must leave the present settings as they were, not half replaced.
    EXPECT_EQ(store.getInt("ours", 0), 1);

    EXPECT_TRUE(store.adoptXml(xml));
    // Adopting replaces and does not merge: "ours" has to be gone, or the two texts would differ.
    EXPECT_EQ(store.toXml(), xml);
    EXPECT_EQ(contentAfterKill(), xml);

    store.clear();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(contentAfterKill(), store.toXml());
}

TEST_F(SettingsStoreTest, ABatchIsWrittenWhenItsOutermostScopeEnds) {
    SettingsStore store(folder_.path());
    store.setInt("元宝", 100);
    const std::string before = store.toXml();
    {
        const SettingsStore::Batch purchase(store);
        {
            const SettingsStore::Batch payment(store);
            store.setInt("元宝", 40);
        }
        // The inner scope has ended and a flush is asked for, yet the outer batch is still open.
        // So the store itself already answers 40, while a kill now would bring back 100. Writing
        // here would save the payment without the purchase.
        store.flush();
        EXPECT_EQ(store.getInt("元宝", 0), 40);
        EXPECT_EQ(contentAfterKill(), before);
        store.setInt("召唤令", 1);
    }
    EXPECT_EQ(contentAfterKill(), store.toXml());
}

TEST_F(SettingsStoreTest, AKillLosesNoSetThatHadReturned) {
    // After a fork, ordinary memory is separate in each process. This mapping is shared, so the
    // parent sees the child's progress, and the number outlives the child.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& returned = *std::construct_at(static_cast<std::atomic<int>*>(shared), 0);
    // The letter follows from the count, 27 giving 'b', so a count saved without its ballast shows
    // up as a mismatch.
    const auto ballastFor = [](int count) { return std::string(5000, static_cast<char>('a' + count % 26)); };
    std::mt19937 random(1);

    for (int round = 0; round < 200; ++round) {
        // Read before the fork, so that the first batch finished by the new writer already counts
        // as progress. Round 0 waits for such a batch, so no check meets a store without ballast.
        const int before = returned;
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The loop below has no end, so a writer that nobody kills would run on; the alarm
            // ends it.
            alarm(30);
            SettingsStore store(folder_.path());
            // The step of the loop runs after the body's scope has closed, and with it the batch.
            // So a count is published only once its write has returned: with 7 in the store the
            // writer begins at 8, and returned becomes 8 when that batch is done.
            for (int count = store.getInt("count", 0) + 1;; returned = count++) {
                if (count % 50 == 0) store.flush();  // So that kills land inside folds too.
                const SettingsStore::Batch batch(store);
                store.setInt("count", count);
                store.setString("ballast", ballastFor(count));
            }
        }
        // Most kills wait for the writer to get going; the others may catch it loading.
        while (round % 4 != 1 && returned == before) usleep(100);
        usleep(random() % 4000);
        // SIGKILL runs no destructors, so nothing held in the writer's own memory can still be
        // saved. What it had handed to the kernel stays, which makes this a test of killed
        // processes, not of power cuts.
        kill(writer, SIGKILL);
        // Waits until the writer is really gone, so that the files no longer change while they are
        // copied.
        waitpid(writer, nullptr, 0);

        // Look at a copy, so that the next writer meets the files as the kill left them.
        const TemporaryFolder copy;
        fs::copy(folder_.path(), copy.path());
        const SettingsStore store(copy.path());
        const int count = store.getInt("count", 0);
        // The store may be ahead: if the kill falls between the end of batch 42 and its
        // publishing, returned is still 41. Being behind would mean a lost set.
        ASSERT_GE(count, returned) << "round " << round;
        ASSERT_TRUE(store.getString("ballast") == ballastFor(count)) << "half a batch in round " << round;
    }
    munmap(shared, sizeof(std::atomic<int>));
}

TEST_F(SettingsStoreTest, TheJournalIsFoldedUnaskedAndOldOnesGo) {
    SettingsStore store(folder_.path());
    int count = 0;
    do {
        // The number at the end makes each text new, as an unchanged value would write nothing and
        // the journal would stop growing.
        store.setString("story", std::string(10'000, 'x') + std::to_string(++count));
        // Bounds the loop: a store that never folds fails here after some 500 MB of text instead
        // of running on.
        ASSERT_LT(count, 50'000);
        usleep(100);
    } while (fs::exists(folder_ / "settings.journal.0"));
    store.flush();
    EXPECT_EQ(contentAfterKill(), store.toXml());
}

TEST_F(SettingsStoreTest, EverythingWrittenIsXmlThatAnyReaderTakes) {
    // Bytes that are not UTF-8, or not characters that XML may carry, beside some that are.
    std::vector<std::string> texts{"\xC0\x80"s, "\xED\xA0\x80"s, "\xEF\xBF\xBE"s, "\xF4\x90\x80\x80"s,
                                   "\xE9\x93"s, "\x80"s,         "\x7F\xC2\x80"s, "\xF4\x8F\xBF\xBF"s,
                                   "\\ff"s,     "银\xFF币"s};
    std::mt19937 random(18);
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 0 to 11 bytes. Repeated texts do no harm, since key and value are the
        // same and a second set stores what is there already.
        std::string text(random() % 12, '\0');
        for (char& byte : text) byte = static_cast<char>(random());
        texts.push_back(text);
    }
    std::string xml;
    {
        SettingsStore store(folder_.path());
        for (const std::string& text : texts) store.setString(text, text);
        xml = store.toXml();
    }
    const std::string xmlFile = (folder_ / "settings.xml").string();
    files::write(folder_ / "code.xml", xml);
    for (const std::string& file : {xmlFile, (folder_ / "code.xml").string()}) {
        // An independent parser has to accept both the file and the text from toXml(). A tool that
        // cannot be started gives a nonzero status as well, so the test fails rather than passing
        // unchecked.
        EXPECT_EQ(std::system((XMLLINT " --noout "s + file).c_str()), 0) << file;
    }
    const TemporaryFolder elsewhere;
    fs::copy(xmlFile, elsewhere.path());
    const SettingsStore reopened(elsewhere.path());
    for (const std::string& text : texts) ASSERT_EQ(reopened.getString(text, "missing"), text);
    EXPECT_EQ(reopened.toXml(), xml);
}

TEST_F(SettingsStoreTest, ADamagedXmlFileIsKeptAsideAndCostsNothing) {
    for (int run = 1; run <= 3; ++run) SettingsStore(folder_.path()).setInt("run" + std::to_string(run), run);
    const std::string whole = contentAfterKill();

    for (const std::string& damage : {"<settings><int key="s, ""s}) {
        // With settings.xml spoilt, the three runs have to be recovered from the other files in
        // the folder.
        files::write(folder_ / "settings.xml", damage);
        EXPECT_EQ(SettingsStore(folder_.path()).toXml(), whole);
    }
    // The second damaged file gets the next number and does not overwrite the first.
    EXPECT_EQ(contentOf(folder_ / "settings.xml.damaged-1"), "<settings><int key=");
    EXPECT_EQ(contentOf(folder_ / "settings.xml.damaged-2"), "");
}

TEST_F(SettingsStoreTest, JournalsOfALostSaveNeverLeakIntoTheNextOne) {
    for (int run = 1; run <= 4; ++run) SettingsStore(folder_.path()).setInt("old", run);
    files::write(folder_ / "settings.xml", "junk");
    files::write(folder_ / "settings.previous.xml", "junk");
    // Several starts, because a leftover journal might be picked up by a later one and not by the
    // first.
    for (int run = 1; run <= 5; ++run) {
        SettingsStore store(folder_.path());
        EXPECT_FALSE(store.contains("old"));
        store.setInt("new", run);
    }
}

TEST_F(SettingsStoreTest, EachSpellOfAFullDiskIsReportedOnceAndTheSaveCatchesUpLater) {
    SettingsStore store(folder_.path());
    int reports = 0;
    store.setWriteFailureHandler([&](const std::string&) { ++reports; });
    store.setString("story", std::string(200, 'x'));
    store.flush();
    const std::string lastGood = store.toXml();
    {
        const FullDisk full(10);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.flush();
    }
    // Two sets and a flush failed, but they belong to one spell and count once. The values are
    // still readable from memory, while the disk keeps the last good state.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(store.getInt("a", 0), 1);
    EXPECT_EQ(contentAfterKill(), lastGood);

    // This write has to bring along a and b, which the disk refused before; a record of c alone
    // would leave them out after a kill.
    store.setInt("c", 3);
    EXPECT_EQ(contentAfterKill(), store.toXml());

    // Once the disk has taken everything again, the next spell is news.
    store.flush();
    {
        const FullDisk full(10);
        store.setInt("d", 4);
        store.setInt("e", 5);
    }
    EXPECT_EQ(reports, 2);
    store.setInt("f", 6);
    EXPECT_EQ(contentAfterKill(), store.toXml());
}

TEST_F(SettingsStoreTest, AJournalThatRefusesWritesGivesWayToANewOne) {
    if (const auto reason = whyOpenFilesStayWritable(folder_.path())) GTEST_SKIP() << *reason;
    SettingsStore store(folder_.path());
    int reports = 0;
    store.setWriteFailureHandler([&](const std::string&) { ++reports; });
    store.setString("story", std::string(200, 'x'));
    // Declared after the store and so destroyed before it: the file can be changed again by the
    // time the store closes.
    const Immutable holdingRecords(folder_ / "settings.journal.0");
    ASSERT_TRUE(holdingRecords.isSet());
    store.setInt("元宝", 99'668);
    store.setInt("召唤令", 2);
    EXPECT_EQ(contentAfterKill(), store.toXml());

    // Right after a fold, the journal is empty.
    store.flush();
    // The count has moved on from the refused journal and again with the fold. If this file were
    // not the one in use, the next set would meet no refusal and reports would stay at 1.
    const Immutable empty(folder_ / "settings.journal.2");
    store.setInt("元宝", 40);
    EXPECT_EQ(contentAfterKill(), store.toXml());
    EXPECT_EQ(reports, 2) << "each refusal is told, as the fold between them reached the disk";
}

TEST_F(SettingsStoreTest, AFoldThatFindsNoRoomKeepsTheSave) {
    SettingsStore store(folder_.path());
    store.setString("story", std::string(200, 'x'));
    store.flush();
    store.setInt("a", 1);
    {
        const FullDisk full(100);
        store.flush();
    }
    std::string reason;
    // The fold failed before there was a handler, so the store must remember the failure and pass
    // it on at registration; the check that follows has no other source for its text.
    store.setWriteFailureHandler([&](const std::string& given) { reason = given; });
    EXPECT_THAT(reason, testing::HasSubstr("settings.xml"));
    EXPECT_EQ(contentAfterKill(), store.toXml());
}

TEST_F(SettingsStoreTest, AFoldThatFindsNoMemoryIsAFailedWriteThatKeepsTheSave) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer maps more than any limit would leave";
#endif
    SettingsStore store(folder_.path());
    std::string reason;
    store.setWriteFailureHandler([&](const std::string& given) { reason = given; });
    // With 16 MiB here, the limit below leaves 16 + 8 + 8 = 32 MiB: the copy, the stack and half
    // of what the story's text would need.
    constexpr std::size_t Story = 16 << 20;
    store.setString("story", std::string(Story, 'x'));
    store.flush();
    // Made after the first fold, so the snapshot lacks it and the failed fold must not cost the
    // journal that holds it.
    store.setInt("a", 1);
    {
        // Room for the copy that the fold takes and for its thread's stack, not for the text that it writes of it.
        const MemoryLimit limit(Story + (8 << 20) + Story / 2);
        EXPECT_NO_THROW(store.flush());
    }
    // An exception that leaves a thread's function ends the process. The failed allocation
    // therefore has to be caught inside the fold and reach the handler as text.
    EXPECT_THAT(reason, testing::HasSubstr("bad_alloc"));
    EXPECT_EQ(contentAfterKill(), store.toXml());
    store.flush();
    // With the limit lifted, the same fold succeeds, and the snapshot alone holds both story and
    // a.
    EXPECT_EQ(readSettingsXml(contentOf(folder_ / "settings.xml"))->settings.size(), 2u);
}

TEST_F(SettingsStoreTest, ACopyOfADamagedJournalThatFindsNoRoomLeavesNoPartOfItself) {
    const std::string damaged(300, 'j');
    files::write(folder_ / "settings.journal.0", damaged);
    {
        const FullDisk full(100);
        const SettingsStore store(folder_.path());
    }
    // Part of a copy under this name would pass for the kept journal and occupy the name that the
    // full copy takes below.
    EXPECT_FALSE(fs::exists(folder_ / "settings.journal.0.damaged-1"));
    EXPECT_EQ(contentOf(folder_ / "settings.journal.0"), damaged);
    // The journal is left behind by the snapshots that follow; still it goes only once its bytes are kept.
    for (int run = 1; run <= 3; ++run) SettingsStore(folder_.path()).setInt("run", run);
    // The full 300 bytes are there under the first number, so the failed attempt was made good by
    // a later start.
    EXPECT_EQ(contentOf(folder_ / "settings.journal.0.damaged-1"), damaged);
}

}  // namespace
}  // namespace engine
