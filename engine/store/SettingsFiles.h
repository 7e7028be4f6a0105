// How the settings lie on the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/JournalRecord.h"
#include "engine/store/Settings.h"
#include "engine/store/SettingsXml.h"

namespace engine {

class OutputFile;

/// The files behind a settings store: two XML snapshots and the numbered journals that follow them (docs/saves.md).
/// The owner's thread only appends. Whatever waits for the disk runs on other threads.
class SettingsFiles {
public:
    /// Fills `settings` with what the folder holds, and from then on reads it whenever a snapshot is due.
    SettingsFiles(std::filesystem::path folder, Settings& settings);
    ~SettingsFiles();

    /// Appends the record that brings the files level with the settings. After a failure it can be offered again.
    bool append(std::string_view record);
    /// Folds the journal into the XML file and waits for that. The files must be level with the settings.
    void fold();

    /// Why the writes began to fail, once for each spell of failures: one ends when a later write reaches the disk.
    std::optional<std::string> takeFailure();
    /// What each file found damaged since the last call was, and what it cost.
    std::vector<std::string> takeDamage();

    std::filesystem::path xmlPath() const;
    /// What loading had to keep aside, the first time it is asked for.
    SettingsRepair takeRepair() { return std::exchange(repair_, {}); }

private:
    std::filesystem::path journalPath(unsigned number) const;
    SettingsSnapshot loadSnapshot();
    void replayJournals(unsigned first);
    void forEachJournal(const std::function<void(unsigned number)>& visit) const;
    bool isFollowedByItsJournal(unsigned number) const;
    void mendJournal(unsigned number, const std::string& journal, const std::vector<JournalGap>& gaps);
    std::filesystem::path asideName(const std::filesystem::path& file) const;
    void keepAside(const std::filesystem::path& file, const std::string& reason);
    bool replaceWithEmptyJournal(unsigned number, const std::string& reason);
    void noteKeptAtLoad(const std::filesystem::path& copy);
    void dropOldCopies(const std::filesystem::path& kept) const;
    void noteDamage(const std::string& note);

    void openJournal(unsigned number, std::size_t keptSize);
    void openNextJournal();
    void closeJournal(bool movesOn);
    void startFold();
    void writeSnapshot(const SettingsSnapshot& snapshot);
    void syncUntilClosed();

    /// Runs some writes, and notes the reason if one fails.
    template <typename Writes>
    bool attempt(const Writes& writes, std::error_code* error = nullptr);
    void noteFailure(const char* reason);
    unsigned failureCount();
    void noteDurable(unsigned failuresBefore);

    const std::filesystem::path folder_;
    Settings& settings_;
    bool isLoading_ = true;
    SettingsRepair repair_;

    unsigned journalNumber_ = 0;
    /// The sound bytes of that journal while it is not open.
    std::size_t journalSize_ = 0;
    /// That journal has refused a write for a reason other than room, so the next record goes to a new journal.
    bool journalRefused_ = false;
    std::size_t bytesSinceFold_ = 0;

    std::future<void> folding_;
    /// The journal that follows the newest good snapshot. It belongs to the fold while one is running.
    unsigned snapshotJournal_ = 0;

    std::atomic<bool> needsSync_ = false;
    std::atomic<bool> hasFailure_ = false;
    std::atomic<bool> hasDamage_ = false;
    std::mutex mutex_;  // Guards the members below, except for the owner's reads of `journal_`.
    std::shared_ptr<OutputFile> journal_;
    std::string failure_;
    unsigned failures_ = 0;
    /// A spell of failures has begun and not yet ended.
    bool isFailing_ = false;
    /// A record has not been written since its append failed.
    bool owesRecord_ = false;
    std::vector<std::string> damage_;
    bool closing_ = false;
    std::condition_variable closed_;
    std::thread syncer_;
};

}  // namespace engine
