// Where the desktop window stood when the game last closed, so that it opens so again.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/app/Window.h"

namespace desktop {

/// A file of the host's beside the save, not a key in it: the save travels to the server and to other machines, which
/// have other screens.
std::filesystem::path windowStatePath(const std::filesystem::path& dataDir);

/// Nothing when there is no file, or when it does not hold a placement (which is logged).
std::optional<engine::Placement> loadWindowState(const std::filesystem::path& file);
/// Replaces the file whole, so that a kill leaves the old placement or the new one.
bool saveWindowState(const std::filesystem::path& file, const engine::Placement& placement);

}  // namespace desktop
