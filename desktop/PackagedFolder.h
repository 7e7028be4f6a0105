// Where the resources that came with the game lie: beside the program in a build tree, or where an install put them.
#pragma once

#include <filesystem>

namespace desktop {

/// Where an install puts the folder that holds "res", relative to the folder of the installed program. The build sets
/// it from the install's layout, so that the installed game runs from any prefix.
extern const char* const InstalledPackagedDir;

/// The folder that holds "res" for the program in `programDir`: that folder itself in a build tree, else
/// `programDir / installedDir`. Throws std::runtime_error, naming both, when neither holds it.
std::filesystem::path findPackagedDir(const std::filesystem::path& programDir,
                                      const std::filesystem::path& installedDir = InstalledPackagedDir);

}  // namespace desktop
