// The records of the settings journal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Settings.h"

namespace engine {

/// Changes to the settings that are replayed all or not at all. docs/saves.md gives the byte layout.
class JournalRecord {
public:
    JournalRecord() { reset(); }

    // Each throws std::length_error, and changes nothing, where a size would not fit the record's 32 bits.
    void addSet(std::string_view key, const SettingValue& value);
    void addRemove(std::string_view key);
    void addClear();
    void addChangesOf(const JournalRecord& other);

    bool isEmpty() const;
    /// The bytes to append to a journal, valid until the record changes.
    std::string_view seal();
    void reset();

private:
    void makeRoom(std::size_t size) const;

    std::string bytes_;
};

/// A stretch of a journal that holds no sound record.
struct JournalGap {
    std::size_t offset = 0;
    std::size_t size = 0;
};

/// Applies each sound record of a journal in turn. After damage, reading goes on at the next place where a record
/// whose checksum holds begins. Gives the stretches that could not be read, in order.
std::vector<JournalGap> replayJournal(std::string_view journal, Settings& settings);

}  // namespace engine
