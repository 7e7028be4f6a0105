#include "engine/store/SettingsFiles.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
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

constexpr std::chrono::milliseconds SyncInterval{500};

/// A fold copies every key, so a larger store folds less often and a set costs the same at any size.
std::size_t foldThreshold(std::size_t keyCount) {
    return std::max<std::size_t>(1 << 20, keyCount * 256);
}

bool isPresent(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

std::string contentOf(const fs::path& file) {
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return std::move(content).str();
}

}  // namespace

template <typename Writes>
bool SettingsFiles::attempt(const Writes& writes) {
    try {
        writes();
        return true;
    } catch (const std::system_error& error) {
        const std::lock_guard lock(mutex_);
        failure_ = error.what();
        hasFailure_ = true;
        return false;
    }
}

SettingsFiles::SettingsFiles(fs::path folder, Settings& settings) : folder_(std::move(folder)), settings_(settings) {
    attempt([this] { fs::create_directories(folder_); });
    SettingsSnapshot snapshot = loadSnapshot();
    settings_ = std::move(snapshot.settings);
    snapshotJournal_ = snapshot.journal;
    replayJournals(snapshot.journal);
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
    for (const fs::path& file : {xmlPath(), folder_ / PreviousXmlName}) {
        if (!isPresent(file)) continue;
        if (auto snapshot = readSettingsXml(contentOf(file))) return std::move(*snapshot);
        keepAside(file, "cannot be read");
    }
    return {};
}

void SettingsFiles::replayJournals(unsigned first) {
    journalNumber_ = first;
    for (unsigned number = first; isPresent(journalPath(number)); ++number) {
        const std::string journal = contentOf(journalPath(number));
        journalNumber_ = number;
        replayedSize_ = replayJournal(journal, settings_);
        bytesSinceFold_ += replayedSize_;
        if (replayedSize_ != journal.size()) {
            logWarning("%s: dropped a damaged tail of %zu bytes", journalPath(number).c_str(),
                       journal.size() - replayedSize_);
        }
    }
    // Left in place, such a journal would one day be taken for the sequel of the present one.
    attempt([this] {
        forEachJournal([this](unsigned number) {
            if (number > journalNumber_) keepAside(journalPath(number), "follows a snapshot that is lost");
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

void SettingsFiles::keepAside(const fs::path& file, const char* reason) {
    const auto asideName = [&](int number) { return file.string() + ".damaged-" + std::to_string(number); };
    int number = 1;
    while (isPresent(asideName(number))) ++number;
    logWarning("%s %s; keeping it as %s", file.c_str(), reason, asideName(number).c_str());
    attempt([&] { fs::rename(file, asideName(number)); });
}

void SettingsFiles::openJournal(unsigned number, std::size_t keptSize) {
    auto journal = std::make_shared<OutputFile>(journalPath(number), keptSize);
    journalNumber_ = number;
    const std::lock_guard lock(mutex_);
    journal_ = std::move(journal);
}

bool SettingsFiles::append(std::string_view record) {
    const bool appended = attempt([&] {
        if (!journal_) openJournal(journalNumber_, replayedSize_);
        journal_->append(record);
    });
    if (!appended) return false;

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
        if (!journal_) openJournal(journalNumber_, replayedSize_);
        finished = journal_;
        openJournal(journalNumber_ + 1, 0);
    });
    if (!rotated) return;

    bytesSinceFold_ = 0;
    folding_ = std::async(std::launch::async, [this, finished, snapshot = SettingsSnapshot{settings_, journalNumber_}] {
        attempt([&] {
            finished->sync();
            writeSnapshot(snapshot);
        });
    });
}

void SettingsFiles::writeSnapshot(const SettingsSnapshot& snapshot) {
    OutputFile file(folder_ / UnfinishedXmlName);
    file.append(writeSettingsXml(snapshot.settings, snapshot.journal));
    file.sync();
    if (isPresent(xmlPath())) fs::rename(xmlPath(), folder_ / PreviousXmlName);
    fs::rename(folder_ / UnfinishedXmlName, xmlPath());
    const unsigned oldestNeeded = std::exchange(snapshotJournal_, snapshot.journal);
    syncFolder(folder_);

    forEachJournal([&](unsigned number) {
        if (number < oldestNeeded) fs::remove(journalPath(number));
    });
}

void SettingsFiles::syncUntilClosed() {
    std::weak_ptr<OutputFile> listed;
    for (bool isLastRound = false; !isLastRound;) {
        std::unique_lock lock(mutex_);
        isLastRound = closed_.wait_for(lock, SyncInterval, [this] { return closing_; });
        if (!needsSync_.exchange(false)) continue;
        const std::shared_ptr<OutputFile> journal = journal_;
        lock.unlock();

        attempt([&] {
            journal->sync();
            if (listed.lock() != journal) syncFolder(folder_);
            listed = journal;
        });
    }
}

std::optional<std::string> SettingsFiles::takeFailure() {
    if (!hasFailure_) return std::nullopt;
    const std::lock_guard lock(mutex_);
    hasFailure_ = false;
    return std::exchange(failure_, {});
}

}  // namespace engine
