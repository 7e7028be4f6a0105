// The command line of the desktop program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    std::filesystem::path dataDir;
    /// Empty for the server that runs inside the game.
    std::string serverUrl;
    /// Empty for the game's server.
    std::string downloadUrl;
    bool wantsHelp = false;
};

extern const char* const Usage;

/// Without `--data-dir`, the folder is "tenzari" in the XDG data home. Throws std::invalid_argument.
Options parseOptions(const std::vector<std::string>& arguments);

/// Whether the environment asks for every frame to be drawn and shown whole (TENZARI_WHOLE_FRAMES).
bool drawsWholeFrames();

}  // namespace desktop
