/*
 * Tries the program's own folder before the installed one, so a build tree wins where both hold
 * "res".
 */
#include "desktop/PackagedFolder.h"

#include <stdexcept>
#include <system_error>

namespace desktop {

const char* const InstalledPackagedDir = TENZARI_INSTALLED_PACKAGED_DIR;

std::filesystem::path findPackagedDir(const std::filesystem::path& programDir,
                                      const std::filesystem::path& installedDir) {
    // From /usr/bin, "../share/tenzari" gives /usr/share/tenzari, which also reads better in the
    // message below.
    const std::filesystem::path installed = (programDir / installedDir).lexically_normal();
    for (const std::filesystem::path& candidate : {programDir, installed}) {
        // With an error code, a folder that cannot be examined counts as not found and the search
        // goes on.
        std::error_code error;
        if (std::filesystem::is_directory(candidate / "res", error)) return candidate;
    }
    throw std::runtime_error("cannot find the game's resources: neither " + (programDir / "res").string() + " nor " +
                             (installed / "res").string() + " is a folder");
}

}  // namespace desktop
