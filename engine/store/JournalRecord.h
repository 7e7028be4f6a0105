// The records of the settings journal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/store/Settings.h"

namespace engine {

/// Changes to the settings that are replayed all or not at all. docs/saves.md gives the byte layout.
class JournalRecord {
public:
    JournalRecord() { reset(); }

    void addSet(std::string_view key, const SettingValue& value);
    void addRemove(std::string_view key);
    void addClear();

    bool isEmpty() const;
    /// The bytes to append to a journal, valid until the record changes.
    std::string_view seal();
    void reset();

private:
    std::string bytes_;
};

/// Applies a journal's records up to the first damaged one, and returns how many bytes were sound.
std::size_t replayJournal(std::string_view journal, Settings& settings);

}  // namespace engine
