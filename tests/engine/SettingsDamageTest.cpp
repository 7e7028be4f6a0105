// Damage inside the files of a settings store, as a disk, a sync tool or a copy may cause it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

/// Thousands of stores are opened below: in memory, their syncs cost nothing.
fs::path scratch() {
    // Systems without this memory-backed folder use the ordinary temporary one.
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// The placeholder tells a file that cannot be read from an empty one, which a plain empty string
// would not.
std::string contentOf(const fs::path& file) {
    return files::read(file.string()).value_or("(missing)");
}

using Files = std::map<std::string, std::string>;

Files filesIn(const fs::path& folder) {
    Files found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        found[entry.path().filename()] = contentOf(entry.path());
    }
    return found;
}

// Files already in the folder under other names stay, so a caller who wants exactly this content
// empties the folder first.
void put(const fs::path& folder, const Files& content) {
    for (const auto& [name, bytes] : content) files::write(folder / name, bytes);
}

// Bits count from the lowest bit of the first byte: bit 300 is bit 4 of byte 37. The bit must be
// below eight times the size.
std::string flipped(std::string bytes, std::size_t bit) {
    bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << bit % 8));
    return bytes;
}

/// Opens a store on the files, and gives what it holds and what it said of damage.
struct Opened {
    std::string content;
    std::vector<std::string> notes;
};

// The handler can be set only after the constructor has read the files, so damage found while
// opening must still reach it. Closing the store at the end folds its journal into a new snapshot,
// which changes the folder: tests that want to go on with the same files open a copy.
Opened open(const fs::path& folder) {
    Opened opened;
    SettingsStore store(folder);
    store.setDamageHandler([&](const std::string& note) { opened.notes.push_back(note); });
    opened.content = store.toXml();
    return opened;
}

class SettingsDamageTest : public testing::Test {
protected:
    ~SettingsDamageTest() override { setLogSink(sink_); }

    // Installs a silent sink for the length of a test and keeps the one it replaced, which the
    // destructor puts back.
    LogSink sink_ = setLogSink([](LogLevel, const std::string&) {});
};

/// A save as a kill in the middle of play leaves it: two snapshots, the journal between them and the one after.
struct Save {
    Files files;
    std::string content;
};

Save makeSave(int keys) {
    const TemporaryFolder folder(scratch());
    SettingsStore store(folder.path());
    const auto play = [&](int round) {
        // The first round sets each key; later ones change a few, at steps of 8 and then 15. With
        // 8 keys, the second round changes key 1 and the third key 2, so both the journal between
        // the snapshots and the one after them hold something that a loss would show.
        for (int i = round; i < keys; i += 1 + round * 7) {
            const std::string number = std::to_string(i);
            switch (i % 5) {
                case 0: store.setInt("DJ_" + number, 99'668 + round); break;
                case 1:
                    store.setString("SaveRole_" + number, "1001,3,赵云," + number + "," + std::to_string(round));
                    break;
                case 2: store.setDouble("rate" + number, i / (7.0 + round)); break;
                case 3: store.setBool("XSYD_" + number, round % 2 == 0); break;
                default:
                    store.setData("blob" + number,
                                  {static_cast<std::uint8_t>(i), 0, 255, static_cast<std::uint8_t>(round)});
            }
        }
    };
    play(0);
    store.flush();
    play(1);
    store.flush();
    play(2);
    // Both are taken while the store is open. Its destructor would fold the last round into a
    // snapshot, and the files would no longer be those of a killed game.
    return {filesIn(folder.path()), store.toXml()};
}

/// Gives how many of the flips were noticed.
std::size_t expectFlipsOfTheSnapshotChangeNothing(const Save& save, const std::vector<std::size_t>& bits) {
    const std::string& xml = save.files.at("settings.xml");
    std::size_t noticed = 0;
    for (const std::size_t bit : bits) {
        // Opening mends the files, so each flip needs a folder of its own.
        const TemporaryFolder folder(scratch());
        put(folder.path(), save.files);
        const std::string damaged = flipped(xml, bit);
        files::write(folder / "settings.xml", damaged);

        const Opened opened = open(folder.path());
        // Compared as a bool, so that a failure does not print two whole saves. The value survives
        // because the previous snapshot and the journals since it give the same content.
        EXPECT_TRUE(opened.content == save.content) << "bit " << bit;
        // A damaged snapshot must be kept byte for byte, and the user told, or neither: a copy
        // without a note, or a note without a copy, fails below.
        const bool isKeptAside = contentOf(folder / "settings.xml.damaged-1") == damaged;
        EXPECT_EQ(isKeptAside, !opened.notes.empty()) << "bit " << bit;
        noticed += isKeptAside;
        // One bad flip tends to mean many, so the first failure ends the loop.
        if (testing::Test::HasFailure()) break;
    }
    return noticed;
}

TEST_F(SettingsDamageTest, NoFlippedBitOfASnapshotChangesAValue) {
    const Save small = makeSave(8);
    const std::size_t bits = small.files.at("settings.xml").size() * 8;
    std::vector<std::size_t> every(bits);
    std::iota(every.begin(), every.end(), 0);
    // Equality with the number of bits means that no flip at all went unnoticed, not merely that
    // none did harm.
    EXPECT_EQ(expectFlipsOfTheSnapshotChangeNothing(small, every), bits);

    const Save large = makeSave(3'000);
    // A fixed seed brings the same bits back in the next run. The large save has too many bits to
    // try each one.
    std::mt19937 random(18);
    std::uniform_int_distribution<std::size_t> anyBit(0, large.files.at("settings.xml").size() * 8 - 1);
    std::vector<std::size_t> some(1'000);
    for (std::size_t& bit : some) bit = anyBit(random);
    EXPECT_EQ(expectFlipsOfTheSnapshotChangeNothing(large, some), some.size());
}

TEST_F(SettingsDamageTest, AFlippedBitOrACutInAJournalCostsAtMostTheRecordThatItHits) {
    std::vector<std::function<void(SettingsStore&)>> changes;
    for (int i = 0; i < 30; ++i) {
        changes.emplace_back([i](SettingsStore& store) {
            const std::string number = std::to_string(i);
            // Change 12 empties the store, so leaving it out brings back what the earlier changes
            // had set.
            if (i == 12) return store.clear();
            switch (i % 6) {
                case 0: return store.setInt("元宝", 99'668 - i);
                case 1: return store.setString("SaveRole_" + number, "赵云," + number);
                case 2: {
                    // The batch puts both settings into one record when it goes out of scope:
                    // damage there must cost the purchase as a whole, never the price without the
                    // goods.
                    const SettingsStore::Batch purchase(store);
                    store.setInt("元宝", i);
                    store.setBool("Buy_" + number, true);
                    return;
                }
                case 3: return store.setData("blob", {static_cast<std::uint8_t>(i), 0, 255});
                // Takes away the key that the change three places earlier set, as change 4 does
                // with SaveRole_1, so losing a removal shows as a key that is back.
                case 4: return store.remove("SaveRole_" + std::to_string(i - 3));
                default: return store.setDouble("rate", i / 7.0);
            }
        });
    }
    // What the changes give with one of them left out, or with only the first few.
    const auto contentOfChanges = [&](const std::function<bool(std::size_t)>& isMade) {
        const TemporaryFolder folder(scratch());
        SettingsStore store(folder.path());
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (isMade(i)) changes[i](store);
        }
        return store.toXml();
    };
    // The first list has at index n the content without change n. The second has at n the content
    // after the first n changes, starting with an empty store, and is thus one longer.
    std::vector<std::string> without;
    std::vector<std::string> firstOnes{contentOfChanges([](std::size_t) { return false; })};
    for (std::size_t left = 0; left < changes.size(); ++left) {
        without.push_back(contentOfChanges([&](std::size_t i) { return i != left; }));
        firstOnes.push_back(contentOfChanges([&](std::size_t i) { return i <= left; }));
    }

    const TemporaryFolder written(scratch());
    std::vector<std::size_t> recordEnds;
    {
        SettingsStore store(written.path());
        for (const auto& change : changes) {
            change(store);
            // The size after a change is where its record ends. It is measured with the store
            // open, since a change is in the file as soon as the call returns.
            recordEnds.push_back(fs::file_size(written / "settings.journal.0"));
            // Strict growth shows that each change wrote something, on which the matching of
            // records to changes rests.
            ASSERT_TRUE(recordEnds.size() == 1 || recordEnds.back() > recordEnds[recordEnds.size() - 2]);
        }
    }
    const std::string journal = contentOf(written / "settings.journal.0");
    // Gives the record that a byte lies in, which is also the number of whole records before it.
    // With ends at 40 and 75, byte 39 is in record 0 and byte 40 in record 1; a cut at 40 or at 50
    // leaves one whole record.
    const auto recordAt = [&](std::size_t byte) {
        return static_cast<std::size_t>(std::upper_bound(recordEnds.begin(), recordEnds.end(), byte) -
                                        recordEnds.begin());
    };

    const auto expectCost = [&](const std::string& damaged, bool isDamaged, const std::string& expected,
                                const std::string& what) {
        const TemporaryFolder folder(scratch());
        files::write(folder / "settings.journal.0", damaged);
        {
            SettingsStore store(folder.path());
            std::vector<std::string> notes;
            store.setDamageHandler([&](const std::string& note) { notes.push_back(note); });
            // A failed ASSERT leaves only this lambda, so the loops below ask for a fatal failure
            // after each call.
            ASSERT_TRUE(store.toXml() == expected) << what;
            ASSERT_EQ(notes.size(), isDamaged ? 1u : 0u) << what;
            if (isDamaged) {
                ASSERT_EQ(contentOf(folder / "settings.journal.0.damaged-1"), damaged) << what;
                ASSERT_NE(notes[0].find("could not be read"), std::string::npos) << notes[0];
            }

            // Later changes must neither hide behind the damage nor bring back what it cost.
            store.setInt("after", 1);
            // Copied while the store is open, as a kill would leave the files; closing would fold
            // the journal and hide whether the new change was readable on its own.
            const TemporaryFolder copy(scratch());
            fs::copy(folder.path(), copy.path());
            const Opened reopened = open(copy.path());
            ASSERT_TRUE(reopened.content == store.toXml()) << what;
            // The note is read only if the assertion fails, when the list has one.
            ASSERT_TRUE(reopened.notes.empty()) << what << ": " << reopened.notes[0];
        }
        // Checked after the store has closed: neither going on nor folding may set the same damage
        // aside again.
        ASSERT_EQ(fs::exists(folder / "settings.journal.0.damaged-2"), false) << what;
    };
    for (std::size_t bit = 0; bit < journal.size() * 8; ++bit) {
        // A flipped bit costs the change whose record it is in, while the records after it still
        // count.
        expectCost(flipped(journal, bit), true, without[recordAt(bit / 8)], "bit " + std::to_string(bit));
        if (HasFatalFailure()) return;
    }
    for (std::size_t size = 0; size < journal.size(); ++size) {
        // A cut between two records looks like a journal that simply ended there, and an empty one
        // like a fresh journal, so neither is told of as damage.
        const bool isWhole = size == 0 || std::binary_search(recordEnds.begin(), recordEnds.end(), size);
        expectCost(journal.substr(0, size), !isWhole, firstOnes[recordAt(size)], "cut at " + std::to_string(size));
        if (HasFatalFailure()) return;
    }
}

/// Files as the game wrote them before snapshots carried a checksum.
const std::string OldPrevious =
    "<?xml version=\"1.0\"?>\n<settings journal=\"1\">\n"
    " <int key=\"DJ_2\" value=\"99668\" />\n"
    " <int key=\"DJ_3\" value=\"7\" />\n"
    " <string key=\"note\" value=\"&amp;&lt;&quot;>\" />\n"
    " <string key=\"\xFF\" value=\"a\\5cb\" />\n"
    "</settings>\n";
// Equals the older snapshot with the gold of journal 1 added, and goes on with journal 2. Either
// file, followed by the journals from the one it names, therefore gives the same content.
const std::string OldXml =
    "<?xml version=\"1.0\"?>\n<settings journal=\"2\">\n"
    " <int key=\"DJ_2\" value=\"99668\" />\n"
    " <int key=\"DJ_3\" value=\"7\" />\n"
    " <int key=\"gold\" value=\"5\" />\n"
    " <string key=\"note\" value=\"&amp;&lt;&quot;>\" />\n"
    " <string key=\"\xFF\" value=\"a\\5cb\" />\n"
    "</settings>\n";

// Builds the bytes of a journal with a single record; the result is copied out because the record
// ends with the function.
std::string recordSetting(std::string_view key, int value) {
    JournalRecord record;
    record.addSet(key, value);
    return std::string(record.seal());
}

TEST_F(SettingsDamageTest, SavesFromBeforeTheChecksumStillLoadAndGainItAtTheNextFold) {
    const TemporaryFolder folder(scratch());
    put(folder.path(), {{"settings.previous.xml", OldPrevious},
                        {"settings.xml", OldXml},
                        {"settings.journal.1", recordSetting("gold", 5)},
                        {"settings.journal.2", recordSetting("after", 1)}});
    {
        SettingsStore store(folder.path());
        EXPECT_EQ(store.getInt("DJ_2"), 99'668);
        // In the file, a backslash followed by two hexadecimal digits stands for one byte, and 5c
        // is the backslash itself.
        EXPECT_EQ(store.getString("\xFF"), "a\\b");
        EXPECT_EQ(store.getString("note"), "&<\">");
        EXPECT_EQ(store.getInt("after"), 1);
        store.flush();
        // The fold passes the old text on unchanged as the previous snapshot; only the newly
        // written one carries a checksum.
        EXPECT_EQ(contentOf(folder / "settings.previous.xml"), OldXml);
        EXPECT_NE(contentOf(folder / "settings.xml").find("<settings checksum=\""), std::string::npos);
        const TemporaryFolder copy(scratch());
        fs::copy(folder.path(), copy.path());
        EXPECT_EQ(open(copy.path()).content, store.toXml());

        // The text of a save code uploaded by such a game.
        std::string uploaded = OldPrevious;
        // Removes the 12 characters of the attribute with its leading space, so the text names no
        // journal.
        uploaded.replace(uploaded.find(" journal=\"1\""), 12, "");
        ASSERT_TRUE(store.adoptXml(uploaded));
        EXPECT_EQ(store.getInt("DJ_3"), 7);
        // Adopting a text replaces what the store held, so a key that the text lacks is gone.
        EXPECT_FALSE(store.contains("after"));
    }
    EXPECT_FALSE(fs::exists(folder / "settings.xml.damaged-1"));
}

TEST_F(SettingsDamageTest, DamageThatAnOldSaveShowsCostsNothing) {
    const Files old{{"settings.previous.xml", OldPrevious},
                    {"settings.xml", OldXml},
                    {"settings.journal.1", recordSetting("gold", 5)},
                    {"settings.journal.2", recordSetting("after", 1)}};
    const TemporaryFolder sound(scratch());
    put(sound.path(), old);
    // The content of the undamaged files is the measure for each damaged variant below.
    const std::string whole = open(sound.path()).content;

    // Replaces the first match, so the text looked for must occur in the file.
    const auto damage = [&](std::string from, std::string to) {
        std::string xml = OldXml;
        return xml.replace(xml.find(from), from.size(), to);
    };
    for (const std::string& damaged : {
             damage("journal=\"2\"", "journal=\"6\""),      // names a journal that is not there
             damage("journal=\"2\"", "journal=\"0\""),      //
             damage("journal=", "journam="),                //
             damage("DJ_2", "DJ_3"),                        // a key twice
             damage("\\5cb", "\\5Cb"),                      // a key or value in another form
             damage("value=\"7\" />", "value=\"7\"  />"),   //
             damage("<int key=\"gold", ";int key=\"gold"),  // an entry turned into text
         }) {
        const TemporaryFolder folder(scratch());
        put(folder.path(), old);
        files::write(folder / "settings.xml", damaged);
        // There is no checksum to fail here, so the damage has to show in the form of the text or
        // in the journal it names. The previous snapshot then gives the content, with journals 1
        // and 2 on top.
        const Opened opened = open(folder.path());
        EXPECT_EQ(opened.content, whole) << damaged;
        EXPECT_EQ(contentOf(folder / "settings.xml.damaged-1"), damaged);
        EXPECT_EQ(opened.notes.size(), 1u);
        // The journals that the damaged file claimed are still there for the next start.
        EXPECT_EQ(open(folder.path()).content, whole) << damaged;
    }
}

/// A file as the game wrote it while the checksum covered the whole text.
const std::string EarlierChecksummedXml =
    "<?xml version=\"1.0\"?>\n<settings checksum=\"4adad7ce541cd634\" journal=\"3\">\n"
    " <int key=\"DJ_2\" value=\"99668\" />\n"
    " <data key=\"blob\" value=\"AQD/\" />\n"
    " <int key=\"gold\" value=\"5\" />\n"
    " <string key=\"name\" value=\"赵云 &amp; &lt;&quot;x&quot;>\" />\n"
    " <bool key=\"on\" value=\"true\" />\n"
    " <double key=\"rate\" value=\"0.25\" />\n"
    " <string key=\"\\ff\" value=\"a\\5cb\" />\n"
    "</settings>\n";

/// What copies, mail and editors do to a text without touching what it holds.
std::string withCrLf(std::string_view text) {
    std::string copy;
    for (const char letter : text) copy += letter == '\n' ? "\r\n" : std::string(1, letter);
    return copy;
}

TEST_F(SettingsDamageTest, ABackupThatDiffersOnlyOutsideItsEntriesLoadsAsTheOriginal) {
    const Save save = makeSave(40);
    const std::string currentXml = save.files.at("settings.xml");
    // The three forms are the current one, the one whose checksum covered the whole text, and the
    // one without a checksum.
    for (const std::string& xml : {currentXml, EarlierChecksummedXml, OldXml}) {
        const TemporaryFolder original(scratch());
        files::write(original / "settings.xml", xml);
        // These folders hold a snapshot and nothing else, so no other file could make up for one
        // that was refused.
        const Opened whole = open(original.path());
        ASSERT_TRUE(whole.notes.empty()) << xml;
        ASSERT_GT(whole.content.size(), 100u);

        std::string declared = xml;
        // Replaces the first line up to its line break, which stays.
        declared.replace(0, declared.find('\n'), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        for (const std::string& copy : {
                 withCrLf(xml),
                 "\xEF\xBB\xBF" + xml,
                 xml + "\n \n\t",
                 "\xEF\xBB\xBF" + withCrLf(xml) + "\r\n",
                 declared,
             }) {
            if (xml != currentXml && copy == declared) continue;  // Those texts vouched for their declaration.
            const TemporaryFolder restored(scratch());
            files::write(restored / "settings.xml", copy);
            const Opened opened = open(restored.path());
            EXPECT_EQ(opened.content, whole.content) << copy;
            EXPECT_TRUE(opened.notes.empty()) << copy << opened.notes[0];
            EXPECT_FALSE(fs::exists(restored / "settings.xml.damaged-1"));
        }
    }

    // Without its checksum, a file in the game's form loads as one from before the checksum.
    std::string unchecked = currentXml;
    // The 28 characters are the space, the name, the equals sign, two quotes and 16 digits.
    unchecked.erase(unchecked.find(" checksum="), 28);
    const TemporaryFolder restored(scratch());
    files::write(restored / "settings.xml", unchecked);
    const TemporaryFolder original(scratch());
    files::write(original / "settings.xml", currentXml);
    EXPECT_EQ(open(restored.path()).content, open(original.path()).content);

    // A change to what it holds, wherever it stands, is still damage.
    for (const auto& [from, to] : {std::pair{"value=\"5\"", "value=\"6\""}, {"journal=\"3\"", "journal=\"4\""}}) {
        // The line ends are changed too, so that tolerance for them must not cover a changed value
        // or journal number.
        std::string changed = withCrLf(EarlierChecksummedXml);
        changed.replace(changed.find(from), std::string_view(from).size(), to);
        const TemporaryFolder folder(scratch());
        files::write(folder / "settings.xml", changed);
        EXPECT_EQ(open(folder.path()).notes.size(), 1u) << to;
        EXPECT_EQ(contentOf(folder / "settings.xml.damaged-1"), changed);
    }
}

/// The files of a store that is still open, as a kill would leave them.
Files filesOfOpenStore(const fs::path& folder, const std::function<void(SettingsStore&)>& play) {
    SettingsStore store(folder);
    play(store);
    // The list is made before the destructor folds the journal. The folder itself is folded by the
    // time the caller has the result, so a caller empties it and puts these files back.
    return filesIn(folder);
}

/// A journal that no one can read, even root: a folder in its place.
void makeUnreadable(const fs::path& journal) {
    fs::remove(journal);
    fs::create_directory(journal);
}

TEST_F(SettingsDamageTest, AJournalSetAsideAfterALostSnapshotLeavesTheLaterOnesWithinReach) {
    const TemporaryFolder folder(scratch());
    // Each setting lands in a journal of its own: a in 0, b in 1 and c in 2. The previous snapshot
    // holds a and names journal 1; the newest holds a and b and names journal 2.
    const Files made = filesOfOpenStore(folder.path(), [](SettingsStore& store) {
        store.setInt("a", 1);
        store.flush();
        store.setInt("b", 2);
        store.flush();
        store.setInt("c", 3);
    });
    ASSERT_NE(made.at("settings.previous.xml").find("journal=\"1\""), std::string::npos);
    fs::remove_all(folder.path());
    fs::create_directory(folder.path());
    put(folder.path(), made);
    files::write(folder / "settings.xml", flipped(made.at("settings.xml"), 300));
    // With the newest snapshot damaged, b could come only from this journal. The store has to step
    // over it and still reach c in the next one.
    makeUnreadable(folder / "settings.journal.1");

    // Each run is killed: what it set must be there at the next one, and the one after.
    for (int run = 1; run <= 3; ++run) {
        const TemporaryFolder killed(scratch());
        {
            SettingsStore store(folder.path());
            EXPECT_EQ(store.getInt("a"), 1);
            EXPECT_FALSE(store.contains("b")) << "it was in the journal that cannot be read";
            EXPECT_EQ(store.getInt("c"), 3);
            for (int earlier = 1; earlier < run; ++earlier) EXPECT_EQ(store.getInt("d" + std::to_string(earlier)), 4);
            store.setInt("d" + std::to_string(run), 4);
            // Taken inside the scope, before the store can fold. The copy is recursive because the
            // journal that cannot be read is a folder.
            fs::copy(folder.path(), killed.path(), fs::copy_options::recursive);
        }
        fs::remove_all(folder.path());
        fs::copy(killed.path(), folder.path(), fs::copy_options::recursive);
    }
    const SettingsStore store(folder.path());
    EXPECT_EQ(store.getInt("d3"), 4);
    // The obstacle was moved aside under a new name and not deleted.
    EXPECT_TRUE(fs::is_directory(folder / "settings.journal.1.damaged-1"));
}

/// Damage to a save, then runs of the game that are killed at random moments, the first perhaps while it mends the
/// damage. Every change that a run was told had been made must survive, and of the save before, at most what the
/// damaged record or journal held may go.
TEST_F(SettingsDamageTest, RunsKilledAtRandomAfterDamageLoseNothingThatTheyWereToldWasSaved) {
    // The last name counts the kinds and has to stay last: the trials take the kinds in turn by
    // the remainder, 25 trials each.
    enum Damage { FlippedSnapshot, FlippedJournal, UnreadableJournal, LostSnapshotAndUnreadableJournal, Kinds };
    std::mt19937 random(24);
    int killedWhileOpening = 0;
    for (int trial = 0; trial < 100; ++trial) {
        const TemporaryFolder folder(scratch());
        // Each key is set once, in a record of its own, so that a lost record costs one key.
        std::map<std::string, std::string> journalOf;
        const Files made = filesOfOpenStore(folder.path(), [&](SettingsStore& store) {
            for (int i = 0; i < 60; ++i) {
                // The two flushes start new journals, so keys 0 to 19 are in journal 0, 20 to 39
                // in journal 1 and 40 to 59 in journal 2, which is i / 20.
                if (i == 20 || i == 40) store.flush();
                store.setInt("base" + std::to_string(i), i);
                journalOf["base" + std::to_string(i)] = "settings.journal." + std::to_string(i / 20);
            }
        });
        fs::remove_all(folder.path());
        fs::create_directory(folder.path());
        put(folder.path(), made);

        const auto damage = static_cast<Damage>(trial % Kinds);
        // Stays empty when just the snapshot is flipped: no journal is damaged then, so no key may
        // be lost.
        std::string damagedJournal;
        const auto anyBitOf = [&](const std::string& bytes) {
            return std::uniform_int_distribution<std::size_t>(0, bytes.size() * 8 - 1)(random);
        };
        if (damage == FlippedSnapshot || damage == LostSnapshotAndUnreadableJournal) {
            files::write(folder / "settings.xml", flipped(made.at("settings.xml"), anyBitOf(made.at("settings.xml"))));
        }
        // The newest snapshot names journal 2, the previous one journal 1.
        if (damage == FlippedJournal || damage == UnreadableJournal) damagedJournal = "settings.journal.2";
        if (damage == LostSnapshotAndUnreadableJournal) damagedJournal = "settings.journal.1";
        if (damage == FlippedJournal) {
            files::write(folder / damagedJournal, flipped(made.at(damagedJournal), anyBitOf(made.at(damagedJournal))));
        } else if (!damagedJournal.empty()) {
            makeUnreadable(folder / damagedJournal);
        }

        std::map<std::string, int> acknowledged;
        for (int run = 0; run < 2; ++run) {
            int acks[2];
            // The child reports each change through this pipe after the store has returned from
            // it, so a number in the pipe is a promise that the change was saved. What was written
            // stays readable after the child is killed.
            ASSERT_EQ(pipe(acks), 0);
            const pid_t child = fork();
            if (child == 0) {
                close(acks[0]);
                SettingsStore store(folder.path());
                for (int i = 0;; ++i) {
                    store.setInt("run" + std::to_string(run) + "_" + std::to_string(i), i);
                    // On failure the child leaves at once, without running the store's destructor
                    // or the rest of the test.
                    if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
                    // Folds now and then, so that some kills fall in the middle of one.
                    if (i % 97 == 96) store.flush();
                }
            }
            // The parent must close its own writing end, or the reading loop below would never see
            // the end of the pipe and would wait forever.
            close(acks[1]);
            const int longest = trial % 2 == 0 ? 400 : 4'000;
            // The delay may be zero, which lets a kill fall before the store has finished opening.
            usleep(std::uniform_int_distribution<useconds_t>(0, longest)(random));
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            int count = 0;
            for (int i = 0; read(acks[0], &i, sizeof i) == sizeof i; ++count) {
                acknowledged["run" + std::to_string(run) + "_" + std::to_string(i)] = i;
            }
            close(acks[0]);
            // No acknowledgement in the first run means that the child died before its first
            // change was reported, which includes the time when the damage is mended.
            killedWhileOpening += run == 0 && count == 0;
        }

        const SettingsStore store(folder.path());
        // The default is -1 because 0 is a value that the runs do set; a missing key would
        // otherwise pass for it.
        for (const auto& [key, value] : acknowledged) ASSERT_EQ(store.getInt(key, -1), value) << key << " " << trial;
        int lost = 0;
        for (const auto& [key, journal] : journalOf) {
            // The number after the four letters of base is also the value that was set.
            const int value = std::stoi(key.substr(4));
            if (store.contains(key)) {
                ASSERT_EQ(store.getInt(key), value) << key;
                continue;
            }
            ++lost;
            // A key may be missing only if the journal that held it is the one that was damaged.
            ASSERT_EQ(journal, damagedJournal) << key << " lost in trial " << trial << " after damage " << damage;
        }
        if (damage == FlippedJournal) {
            // Each key has a record of its own, so one flipped bit may cost one key at most; a
            // journal that cannot be read may cost its 20.
            EXPECT_LE(lost, 1) << trial;
        }
    }
    EXPECT_GT(killedWhileOpening, 5) << "the kills must also fall while the store mends the damage";
}

TEST_F(SettingsDamageTest, OnlyAFileThatStillReadsAsSoundBecomesThePreviousOne) {
    // What a disk or a sync tool may do to the file while the game runs: damage it, or bring back an older one.
    for (const bool isDamaged : {true, false}) {
        const TemporaryFolder folder(scratch());
        SettingsStore store(folder.path());
        store.setInt("a", 1);
        store.flush();
        store.setInt("b", 2);
        store.flush();
        const std::string previous = contentOf(folder / "settings.previous.xml");
        // The older file is sound in itself but lacks b. Taking it for the newest state would be
        // as wrong as taking the damaged one.
        const std::string replaced = isDamaged ? flipped(contentOf(folder / "settings.xml"), 400) : previous;
        files::write(folder / "settings.xml", replaced);

        std::vector<std::string> notes;
        store.setDamageHandler([&](const std::string& note) { notes.push_back(note); });
        store.setInt("c", 3);
        store.flush();
        // A flush normally makes the current file the previous one. Here that would push out the
        // last good snapshot, so the previous file has to stay as it was.
        EXPECT_EQ(contentOf(folder / "settings.previous.xml"), previous);
        // A damaged file is kept aside and told of, while a sound but older one is just
        // overwritten.
        EXPECT_EQ(contentOf(folder / "settings.xml.damaged-1"), isDamaged ? replaced : "(missing)");
        EXPECT_EQ(notes.size(), isDamaged ? 1u : 0u);

        // Should the new file be lost too, the previous one and the journals that it names still hold everything.
        files::write(folder / "settings.xml", "");
        const TemporaryFolder copy(scratch());
        fs::copy(folder.path(), copy.path());
        // The previous snapshot holds a; b and c come from the two journals written since.
        EXPECT_EQ(open(copy.path()).content, store.toXml()) << isDamaged;
    }
}

/// Runs some work in a child process that file permissions bind, as they do not bind root, and gives its exit code.
int asUnprivilegedUser(const fs::path& folder, const std::function<int()>& work) {
    constexpr uid_t Nobody = 65534;
    const bool isRoot = geteuid() == 0;
    if (isRoot) {
        // The child gives up root, so it must own the folder and its files to rename and write
        // them.
        EXPECT_EQ(chown(folder.c_str(), Nobody, Nobody), 0);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(chown(entry.path().c_str(), Nobody, Nobody), 0);
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        // Ends a child that hangs. It then dies by a signal, and the function gives -1 instead of
        // waiting on.
        alarm(30);
        // The group goes first, since after giving up the user the process may no longer change
        // it.
        if (isRoot && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(100);
        // Leaves without returning into the test, which the parent alone goes on with. An exit
        // code holds 0 to 255, so the work must return a small number.
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsDamageTest, AJournalThatCannotBeReadIsToldOfAndItsBytesAreKept) {
    const TemporaryFolder folder(scratch());
    Files unfolded;
    {
        SettingsStore store(folder.path());
        store.setInt("run", 0);
        store.flush();
        store.setInt("元宝", 99'668);
        // Read before the store closes, while the last setting is in the journal alone.
        unfolded = filesIn(folder.path());
    }
    fs::remove_all(folder.path());
    fs::create_directory(folder.path());
    put(folder.path(), unfolded);
    const fs::path journal = folder / "settings.journal.1";
    ASSERT_NE(contentOf(journal), "");
    // Without any permission bits the file cannot be read by its owner, though root still could;
    // this is why the sessions run as another user.
    chmod(journal.c_str(), 0);

    // Three sessions, each with its fold at exit, so that any journal taken for spent would go.
    const int notes = asUnprivilegedUser(folder.path(), [&] {
        // Counts over the three sessions together: the first tells of the journal and sets it
        // aside, and the next two have nothing more to tell.
        int told = 0;
        for (int run = 1; run <= 3; ++run) {
            SettingsStore store(folder.path());
            store.setDamageHandler([&](const std::string&) { ++told; });
            store.setInt("run", run);
        }
        return told;
    });
    EXPECT_EQ(notes, 1);
    bool isKept = false;
    // Looks for the bytes under whatever name they now have. The permissions are given back first,
    // or the copy could not be compared.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        chmod(entry.path().c_str(), 0600);
        isKept = isKept || contentOf(entry.path()) == unfolded.at("settings.journal.1");
    }
    EXPECT_TRUE(isKept);
    EXPECT_EQ(SettingsStore(folder.path()).getInt("run", 0), 3);
}

TEST_F(SettingsDamageTest, OnlyTheLastFewCopiesOfDamagedJournalsAreKept) {
    const TemporaryFolder folder(scratch());
    for (int run = 1; run <= 8; ++run) {
        // The store is a temporary: it opens, sets the value and closes, with its fold, within
        // this statement.
        SettingsStore(folder.path()).setInt("run", run);
        unsigned last = 0;
        for (const auto& [name, bytes] : filesIn(folder.path())) {
            // A dash marks a copy set aside, which does not count as a journal. The prefix has 17
            // characters, so the rest of the name is the number.
            if (name.starts_with("settings.journal.") && name.find('-') == std::string::npos) {
                last = std::max(last, static_cast<unsigned>(std::stoul(name.substr(17))));
            }
        }
        const fs::path journal = folder / ("settings.journal." + std::to_string(last));
        // Adds text that is no record to the newest journal; the number of the run tells later
        // which copy this became.
        files::write(journal, contentOf(journal) + "damage " + std::to_string(run));
        EXPECT_EQ(open(folder.path()).notes.size(), 1u);
    }
    int copies = 0;
    bool hasNewest = false;
    for (const auto& [name, bytes] : filesIn(folder.path())) {
        copies += name.find(".damaged-") != std::string::npos;
        hasNewest = hasNewest || bytes.ends_with("damage 8");
    }
    // Eight damaged journals leave five copies, and the one from the last run must be among them.
    EXPECT_EQ(copies, 5);
    EXPECT_TRUE(hasNewest);

    // After a lost save the journals count from 0 again, below the copies kept before: the newest is still kept.
    const TemporaryFolder restarted(scratch());
    // Five copies already fill the limit, and their journal number is higher than that of the one
    // about to be damaged. Choosing what to drop by that number would throw away the new copy.
    for (int copy = 1; copy <= 5; ++copy) {
        files::write(restarted / ("settings.journal.9.damaged-" + std::to_string(copy)), "old");
    }
    files::write(restarted / "settings.journal.0", "damage");
    EXPECT_EQ(open(restarted.path()).notes.size(), 1u);
    EXPECT_EQ(contentOf(restarted / "settings.journal.0.damaged-1"), "damage");
    const Files left = filesIn(restarted.path());
    // Still five in all, so one of the old copies made room for the new one.
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [](const auto& file) { return file.first.find(".damaged-") != std::string::npos; }),
              5);
}

}  // namespace
}  // namespace engine
