// The XML form of the settings, described in docs/saves.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Settings.h"

namespace engine {

/// All the settings at one moment.
struct SettingsSnapshot {
    Settings settings;
    /// The number of the journal that holds the changes made after that moment.
    unsigned journal = 0;
    /// False for a text written before snapshots carried a checksum, which only its form vouches for.
    bool isChecksummed = true;
};

/// Keys are sorted, so that equal settings give equal texts. The text carries a checksum of itself.
std::string writeSettingsXml(const Settings& settings, unsigned journal = 0);

/// Gives nothing unless the text is whole: its checksum holds, or, in a text without one, every byte is where the
/// writer of such texts put it. `fault` then says what is wrong.
std::optional<SettingsSnapshot> readSettingsXml(std::string_view xml, std::string* fault = nullptr);

/// The journal that a text names if `readSettingsXml` finds it sound, without building the settings where the checksum
/// vouches for the text.
std::optional<unsigned> journalOfSoundSettingsXml(std::string_view xml, std::string* fault = nullptr);

}  // namespace engine
