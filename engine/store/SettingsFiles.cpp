#include "engine/store/SettingsFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <system_error>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/OutputFile.h"
#include "engine/store/JournalRecord.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* XmlName = "settings.xml";
constexpr const char* PreviousXmlName = "settings.previous.xml";
constexpr const char* UnfinishedXmlName = "settings.xml.part";
constexpr std::string_view JournalPrefix = "settings.journal.";
constexpr std::string_view AsideInfix = ".damaged-";
constexpr const char* UnfinishedSuffix = ".part";

/// Copies of damaged files kept of each kind, so that damage again and again cannot fill the folder.
constexpr std::size_t KeptCopies = 5;

constexpr std::chrono::milliseconds SyncInterval{500};

/// A fold copies every key, so a larger store folds less often and a set costs the same at any size.
std::size_t foldThreshold(std::size_t keyCount) {
    return std::max<std::size_t>(1 << 20, keyCount * 256);
}

bool isPresent(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

/// Nothing, with the reason in `why`, when the file cannot be read to its end.
std::optional<std::string> contentOf(const fs::path& file, std::string* why = nullptr) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::string content;
    int error = descriptor < 0 ? errno : 0;
    for (std::array<char, 1 << 16> block{}; error == 0;) {
        const ssize_t size = read(descriptor, block.data(), block.size());
        if (size == 0) break;
        if (size > 0) {
            content.append(block.data(), static_cast<std::size_t>(size));
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (descriptor >= 0) close(descriptor);
    if (error == 0) return content;
    if (why) *why = std::generic_category().message(error);
    return std::nullopt;
}

/// For reads whose failure only means that there is nothing to find.
template <typename Reads>
void attemptQuietly(const Reads& reads) {
    try {
        reads();
    } catch (const std::system_error&) {
    }
}

bool holdsOnlySoundRecords(const fs::path& journal) {
    const std::optional<std::string> content = contentOf(journal);
    Settings ignored;
    return content && replayJournal(*content, ignored).empty();
}

bool isOutOfRoom(std::error_code error) {
    const std::error_condition condition = error.default_error_condition();
    return condition == std::errc::no_space_on_device || condition == std::errc::file_too_large ||
           condition == std::error_condition(EDQUOT, std::generic_category());
}

unsigned numberAfter(std::string_view text, std::string_view prefix) {
    unsigned number = 0;
    if (text.starts_with(prefix)) std::from_chars(text.data() + prefix.size(), text.data() + text.size(), number);
    return number;
}

/// Where a copy kept aside stands among the others of its kind: journals by number, then copies by number.
struct CopyOrder {
    std::string kind;
    unsigned journal = 0;
    unsigned copy = 0;
};

std::optional<CopyOrder> copyOrder(const std::string& name) {
    const std::size_t infix = name.rfind(AsideInfix);
    if (infix == std::string::npos) return std::nullopt;
    const std::string original = name.substr(0, infix);
    const unsigned copy = numberAfter(std::string_view(name).substr(infix), AsideInfix);
    if (original.starts_with(JournalPrefix)) return CopyOrder{"journal", numberAfter(original, JournalPrefix), copy};
    return CopyOrder{original, 0, copy};
}

}  // namespace

template <typename Writes>
bool SettingsFiles::attempt(const Writes& writes, std::error_code* code) {
    try {
        writes();
        return true;
    } catch (const std::system_error& error) {
        if (code) *code = error.code();
        noteFailure(error.what());
        return false;
    } catch (const std::exception& error) {
        // As when a fold finds no memory for its copy: the files keep the last good save all the same, and nothing
        // else would hear of it on the fold's thread.
        noteFailure(error.what());
        return false;
    }
}

void SettingsFiles::noteFailure(const char* reason) {
    const std::lock_guard lock(mutex_);
    ++failures_;
    if (!isFailing_) {
        failure_ = reason;
        hasFailure_ = true;
    }
    isFailing_ = true;
}

/// After a failure, the files are sound again once every record is written and a later write has reached the disk.
void SettingsFiles::noteDurable(unsigned failuresBefore) {
    const std::lock_guard lock(mutex_);
    if (failures_ == failuresBefore && !owesRecord_) isFailing_ = false;
}

unsigned SettingsFiles::failureCount() {
    const std::lock_guard lock(mutex_);
    return failures_;
}

SettingsFiles::SettingsFiles(fs::path folder, Settings& settings) : folder_(std::move(folder)), settings_(settings) {
    attempt([this] { fs::create_directories(folder_); });
    SettingsSnapshot snapshot = loadSnapshot();
    settings_ = std::move(snapshot.settings);
    snapshotJournal_ = snapshot.journal;
    replayJournals(snapshot.journal);
    isLoading_ = false;
    syncer_ = std::thread([this] { syncUntilClosed(); });
}

SettingsFiles::~SettingsFiles() {
    if (folding_.valid()) folding_.wait();
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    closed_.notify_one();
    syncer_.join();
}

fs::path SettingsFiles::xmlPath() const {
    return folder_ / XmlName;
}

fs::path SettingsFiles::journalPath(unsigned number) const {
    return folder_ / (std::string(JournalPrefix) + std::to_string(number));
}

SettingsSnapshot SettingsFiles::loadSnapshot() {
    bool isSetAside = false;
    for (const fs::path& file : {xmlPath(), folder_ / PreviousXmlName}) {
        if (!isPresent(file)) continue;
        std::string fault;
        const std::optional<std::string> content = contentOf(file, &fault);
        auto snapshot = content ? readSettingsXml(*content, &fault) : std::nullopt;
        if (!content) fault = "it cannot be read: " + fault;
        // Without a checksum, only the folder can tell a damaged journal number.
        if (snapshot && !snapshot->isChecksummed && !isFollowedByItsJournal(snapshot->journal)) {
            snapshot.reset();
            fault = "it names a journal that is not there";
        }
        if (snapshot) {
            if (isSetAside) repair_.from = SettingsRepair::From::OlderCopy;
            return std::move(*snapshot);
        }
        keepAside(file, fault);
        isSetAside = true;
    }
    if (isSetAside) repair_.from = SettingsRepair::From::Nothing;
    return {};
}

/// A fold makes its journal before it writes the snapshot that names it, and removes only older ones.
bool SettingsFiles::isFollowedByItsJournal(unsigned number) const {
    if (isPresent(journalPath(number))) return true;
    bool hasJournals = false;
    attemptQuietly([&] { forEachJournal([&](unsigned) { hasJournals = true; }); });
    return !hasJournals;
}

void SettingsFiles::replayJournals(unsigned first) {
    journalNumber_ = first;
    for (unsigned number = first; isPresent(journalPath(number)); ++number) {
        std::string why;
        const std::optional<std::string> content = contentOf(journalPath(number), &why);
        journalNumber_ = number;
        if (!content) {
            // Its bytes may yet be read by hand. Those journals that follow it are read all the same.
            const bool isReplaced = replaceWithEmptyJournal(number, "it cannot be read: " + why);
            journalSize_ = 0;
            journalRefused_ = !isReplaced;
            continue;
        }
        const std::string& journal = *content;
        journalSize_ = journal.size();
        journalRefused_ = false;
        const std::vector<JournalGap> gaps = replayJournal(journal, settings_);
        if (!gaps.empty()) mendJournal(number, journal, gaps);
        bytesSinceFold_ += journalSize_;
    }
    // Left in place, such a journal would one day be taken for the sequel of the present one.
    attempt([this] {
        forEachJournal([this](unsigned number) {
            if (number > journalNumber_) keepAside(journalPath(number), "it follows a snapshot that is lost");
        });
    });
}

void SettingsFiles::forEachJournal(const std::function<void(unsigned)>& visit) const {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename();
        if (!name.starts_with(JournalPrefix)) continue;
        unsigned number = 0;
        std::from_chars(name.data() + JournalPrefix.size(), name.data() + name.size(), number);
        if (entry.path() == journalPath(number)) visit(number);
    }
}

/// Keeps a copy of the journal as it is, then writes it anew with only its sound records, so that nothing appended
/// later can be taken for part of the damage.
void SettingsFiles::mendJournal(unsigned number, const std::string& journal, const std::vector<JournalGap>& gaps) {
    const fs::path file = journalPath(number);
    std::string sound;
    std::string lost;
    std::size_t from = 0;
    for (const JournalGap& gap : gaps) {
        sound.append(journal, from, gap.offset - from);
        from = gap.offset + gap.size;
        lost += (lost.empty() ? "" : ", ") + std::to_string(gap.size) + " bytes at " + std::to_string(gap.offset);
    }
    sound.append(journal, from);

    const fs::path copy = asideName(file);
    const bool isCopied = attempt([&] {
        std::error_code error;
        fs::copy_file(file, copy, error);
        if (error) {
            // Half a copy, as on a full disk, would only take the place of a whole one.
            std::error_code ignored;
            if (error != std::errc::file_exists) fs::remove(copy, ignored);
            throw fs::filesystem_error("cannot copy file", file, copy, error);
        }
    });
    if (isCopied) {
        dropOldCopies(copy);
        noteKeptAtLoad(copy);
    }
    noteDamage(
        file.filename().string() + ": the changes in " + lost + " could not be read and are lost; " +
        (isCopied ? "the journal as it was is kept as " + copy.filename().string() : "the journal is left as it was"));
    // Unless a copy stands, the damaged bytes stay where they are and later changes go to a new journal.
    journalRefused_ = !isCopied || !attempt([&] {
        const fs::path unfinished = file.string() + UnfinishedSuffix;
        {
            OutputFile mended(unfinished);
            mended.append(sound);
            mended.sync();
        }
        fs::rename(unfinished, file);
        syncFolder(folder_);
    });
    if (!journalRefused_) journalSize_ = sound.size();
}

fs::path SettingsFiles::asideName(const fs::path& file) const {
    unsigned last = 0;
    attemptQuietly([&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename();
            if (name.starts_with(file.filename().string() + std::string(AsideInfix))) {
                last = std::max(last, copyOrder(name)->copy);
            }
        }
    });
    return file.string() + std::string(AsideInfix) + std::to_string(last + 1);
}

void SettingsFiles::keepAside(const fs::path& file, const std::string& reason) {
    const fs::path aside = asideName(file);
    const bool isKept = attempt([&] { fs::rename(file, aside); });
    if (isKept) {
        dropOldCopies(aside);
        noteKeptAtLoad(aside);
    }
    noteDamage(file.filename().string() + " cannot be used (" + reason + "); " +
               (isKept ? "it is kept as " + aside.filename().string() : "it could not be moved aside"));
}

/// The journals after this one are reached only through it, so an empty one takes its place: in the same step where
/// the file system can swap two names, so that no kill can leave a gap. False when the journal stays where it is.
bool SettingsFiles::replaceWithEmptyJournal(unsigned number, const std::string& reason) {
    const fs::path file = journalPath(number);
    const fs::path aside = asideName(file);
    const bool isKept = attempt([&] {
        OutputFile(aside).sync();
        if (renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) != 0) {
            const std::error_code error(errno, std::generic_category());
            if (error != std::errc::invalid_argument && error != std::errc::function_not_supported &&
                error != std::errc::not_supported) {
                std::error_code ignored;
                fs::remove(aside, ignored);
                throw fs::filesystem_error("cannot swap files", aside, file, error);
            }
            // Without the swap, only a kill between the two renames leaves a gap.
            const fs::path unfinished = file.string() + UnfinishedSuffix;
            OutputFile(unfinished).sync();
            fs::rename(file, aside);
            fs::rename(unfinished, file);
        }
        syncFolder(folder_);
    });
    if (isKept) {
        dropOldCopies(aside);
        noteKeptAtLoad(aside);
    }
    noteDamage(file.filename().string() + " cannot be used (" + reason + "); " +
               (isKept ? "it is kept as " + aside.filename().string() + ", and an empty journal stands in its place"
                       : "it could not be moved aside"));
    return isKept && isPresent(file);
}

void SettingsFiles::noteKeptAtLoad(const fs::path& copy) {
    if (isLoading_) repair_.keptAside.push_back(copy);
}

/// The copy just kept stays, whatever its number: journals count from 0 again after a save is lost. A copy that
/// cannot be removed only takes room, so this fails only into the log.
void SettingsFiles::dropOldCopies(const fs::path& kept) const {
    const std::string kind = copyOrder(kept.filename())->kind;
    std::vector<std::pair<CopyOrder, fs::path>> copies;
    std::error_code error;
    for (fs::directory_iterator entry(folder_, error), end; !error && entry != end; entry.increment(error)) {
        const auto order = copyOrder(entry->path().filename());
        if (order && order->kind == kind && entry->path() != kept) copies.emplace_back(*order, entry->path());
    }
    if (error) logWarning("the old copies in %s cannot be listed: %s", folder_.c_str(), error.message().c_str());
    if (copies.size() < KeptCopies) return;
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.journal, a.first.copy) > std::tie(b.first.journal, b.first.copy);
    });
    for (std::size_t i = KeptCopies - 1; i < copies.size(); ++i) {
        if (!fs::remove(copies[i].second, error) && error) {
            logWarning("%s cannot be removed: %s", copies[i].second.c_str(), error.message().c_str());
        }
    }
}

void SettingsFiles::noteDamage(const std::string& note) {
    logWarning("%s", note.c_str());
    const std::lock_guard lock(mutex_);
    damage_.push_back(note);
    hasDamage_ = true;
}

void SettingsFiles::openJournal(unsigned number, std::size_t keptSize) {
    auto journal = std::make_shared<OutputFile>(journalPath(number), keptSize);
    journalNumber_ = number;
    const std::lock_guard lock(mutex_);
    journal_ = std::move(journal);
}

void SettingsFiles::openNextJournal() {
    if (journalRefused_) {
        openJournal(journalNumber_ + 1, 0);
    } else {
        openJournal(journalNumber_, journalSize_);
    }
    journalRefused_ = false;
}

/// After a failed write. A journal that refuses writes is left behind; one on a full disk is tried again later.
void SettingsFiles::closeJournal(bool movesOn) {
    journalRefused_ = journalRefused_ || movesOn;
    if (!journal_) return;
    journalSize_ = journal_->size();
    // Half a record would later read as damage. The journal may refuse this too.
    std::error_code ignored;
    fs::resize_file(journalPath(journalNumber_), journalSize_, ignored);
    const std::lock_guard lock(mutex_);
    journal_.reset();
}

bool SettingsFiles::append(std::string_view record) {
    const auto write = [&] {
        if (!journal_) openNextJournal();
        journal_->append(record);
    };
    // A journal that refuses writes ends nothing while the folder takes a new one. A full disk takes neither, and a
    // new file for each set would only fill the folder.
    std::error_code error;
    bool appended = attempt(write, &error);
    if (!appended && !isOutOfRoom(error)) {
        closeJournal(true);
        appended = attempt(write, &error);
    }
    if (!appended) {
        closeJournal(!isOutOfRoom(error));
        const std::lock_guard lock(mutex_);
        owesRecord_ = true;
        return false;
    }
    if (owesRecord_) {
        const std::lock_guard lock(mutex_);
        owesRecord_ = false;
    }

    needsSync_ = true;
    bytesSinceFold_ += record.size();
    if (bytesSinceFold_ > foldThreshold(settings_.size()) &&
        (!folding_.valid() || folding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        startFold();
    }
    return true;
}

void SettingsFiles::fold() {
    if (folding_.valid()) folding_.get();
    if (bytesSinceFold_ == 0 && snapshotJournal_ == journalNumber_ && isPresent(xmlPath())) return;
    startFold();
    if (folding_.valid()) folding_.get();
}

void SettingsFiles::startFold() {
    std::shared_ptr<OutputFile> finished;
    const bool rotated = attempt([&] {
        // Even an empty journal must exist, or the next one would not be reached from the previous snapshot.
        if (!journal_) openNextJournal();
        finished = journal_;
        openJournal(journalNumber_ + 1, 0);
    });
    if (!rotated) return;

    bytesSinceFold_ = 0;
    folding_ = std::async(std::launch::async, [this, finished, snapshot = SettingsSnapshot{settings_, journalNumber_}] {
        const unsigned failuresBefore = failureCount();
        const bool isWritten = attempt([&] {
            finished->sync();
            writeSnapshot(snapshot);
        });
        if (isWritten) noteDurable(failuresBefore);
    });
}

void SettingsFiles::writeSnapshot(const SettingsSnapshot& snapshot) {
    OutputFile file(folder_ / UnfinishedXmlName);
    file.append(writeSettingsXml(snapshot.settings, snapshot.journal));
    file.sync();
    // Only a file that still reads as sound may become the one to fall back on.
    const bool hadXml = isPresent(xmlPath());
    std::string fault;
    const std::optional<std::string> current = hadXml ? contentOf(xmlPath(), &fault) : std::nullopt;
    if (hadXml && !current) fault = "it cannot be read: " + fault;
    const std::optional<unsigned> rotatedJournal = current ? journalOfSoundSettingsXml(*current, &fault) : std::nullopt;
    if (rotatedJournal) {
        fs::rename(xmlPath(), folder_ / PreviousXmlName);
    } else if (hadXml) {
        keepAside(xmlPath(), fault);
    }
    fs::rename(folder_ / UnfinishedXmlName, xmlPath());
    // The journals from the one that the previous file names on are needed, whatever this store took it for.
    const unsigned oldestNeeded = rotatedJournal.value_or(snapshotJournal_);
    snapshotJournal_ = snapshot.journal;
    syncFolder(folder_);

    // When the previous file stays, so does every journal that it may need.
    if (hadXml && !rotatedJournal) return;
    std::vector<unsigned> spent;
    forEachJournal([&](unsigned number) {
        if (number < oldestNeeded) spent.push_back(number);
    });
    for (const unsigned number : spent) {
        const fs::path journal = journalPath(number);
        // Damage that no copy holds yet, as when there was no room for one, outlives its journal.
        if (!holdsOnlySoundRecords(journal)) {
            keepAside(journal, "it holds bytes that could not be read");
            continue;
        }
        std::error_code error;
        if (!fs::remove(journal, error) && error) {
            logWarning("%s cannot be removed: %s", journal.c_str(), error.message().c_str());
        }
    }
}

void SettingsFiles::syncUntilClosed() {
    std::weak_ptr<OutputFile> listed;
    for (bool isLastRound = false; !isLastRound;) {
        std::unique_lock lock(mutex_);
        isLastRound = closed_.wait_for(lock, SyncInterval, [this] { return closing_; });
        if (!needsSync_.exchange(false)) continue;
        const std::shared_ptr<OutputFile> journal = journal_;
        lock.unlock();
        if (!journal) continue;

        const unsigned failuresBefore = failureCount();
        const bool isSynced = attempt([&] {
            journal->sync();
            if (listed.lock() != journal) syncFolder(folder_);
            listed = journal;
        });
        if (isSynced) noteDurable(failuresBefore);
    }
}

std::vector<std::string> SettingsFiles::takeDamage() {
    if (!hasDamage_) return {};
    const std::lock_guard lock(mutex_);
    hasDamage_ = false;
    return std::exchange(damage_, {});
}

std::optional<std::string> SettingsFiles::takeFailure() {
    if (!hasFailure_) return std::nullopt;
    const std::lock_guard lock(mutex_);
    hasFailure_ = false;
    return std::exchange(failure_, {});
}

}  // namespace engine
