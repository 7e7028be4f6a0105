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
};

/// Keys are sorted, so that equal settings give equal texts.
std::string writeSettingsXml(const Settings& settings, unsigned journal = 0);

/// Gives nothing unless every entry is sound.
std::optional<SettingsSnapshot> readSettingsXml(std::string_view xml);

}  // namespace engine
