/*
 * Keeps the window's placement as one line of text, such as "1280 720 maximised", and reads it
 * back. One table of names serves both directions, so a state is written with the word that
 * loading looks for. A missing or malformed file gives no placement, and a failed save gives
 * false, so the caller can go on without either.
 */
#include "desktop/WindowState.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {

using State = engine::Placement::State;

/// No screen is larger; a larger figure is not a size.
constexpr int LargestSide = 16384;

constexpr std::array<std::pair<State, const char*>, 3> StateNames{
    {{State::Normal, "normal"}, {State::Maximised, "maximised"}, {State::FullScreen, "full-screen"}}};

}  // namespace

std::filesystem::path windowStatePath(const std::filesystem::path& dataDir) {
    return dataDir / "window.txt";
}

std::optional<engine::Placement> loadWindowState(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) return std::nullopt;
    std::string line;
    std::getline(input, line);
    std::istringstream words(line);
    int width = 0;
    int height = 0;
    std::string state;
    std::string more;
    // Exactly three words are accepted: "1280 720 normal" passes, while "1280 720 normal x" and "0
    // 720 normal" do not. A good size with an unknown state leaves the loop below without a match
    // and is logged as well.
    if (words >> width >> height >> state && !(words >> more) && width > 0 && height > 0 && width <= LargestSide &&
        height <= LargestSide) {
        for (const auto& [value, name] : StateNames) {
            if (state == name) return engine::Placement{{width, height}, value};
        }
    }
    engine::logWarning("%s does not say how large the window was: \"%s\"", file.c_str(), line.c_str());
    return std::nullopt;
}

bool saveWindowState(const std::filesystem::path& file, const engine::Placement& placement) {
    const char* state = "normal";
    for (const auto& [value, name] : StateNames) {
        if (placement.state == value) state = name;
    }
    std::ostringstream line;
    // Whole numbers, because loading reads integers and would stop at a decimal point.
    line << static_cast<int>(placement.size.width) << ' ' << static_cast<int>(placement.size.height) << ' ' << state
         << '\n';
    std::filesystem::path written = file;
    written += ".new";
    std::error_code error;
    const bool wrote = engine::files::write(written, line.str());
    // The new file lies in the same folder, so the rename can put it in the old one's place in a
    // single step. It is tried only after a complete write.
    if (wrote) std::filesystem::rename(written, file, error);
    if (wrote && !error) return true;
    // Half a file, or one that could not take the old one's place, would only lie in the data folder.
    std::error_code ignored;
    std::filesystem::remove(written, ignored);
    engine::logWarning("cannot keep the window's size in %s", file.c_str());
    return false;
}

}  // namespace desktop
