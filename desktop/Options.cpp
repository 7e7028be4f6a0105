/*
 * Turns the command line and the environment into the settings of one start. parseOptions walks
 * the arguments once and checks addresses as it meets them. The default data folder is worked out
 * only after the loop, so that neither --data-dir nor --help depends on HOME. Bad input leaves as
 * std::invalid_argument, which main answers with the usage text.
 */
#include "desktop/Options.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace desktop {
namespace {

std::filesystem::path defaultDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules allow absolute paths only, so a relative value is passed over and HOME
    // decides, as if the variable were unset.
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "tenzari";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::invalid_argument("HOME is not set; name a folder with --data-dir");
    return std::filesystem::path(home) / ".local/share/tenzari";
}

std::string checkedUrl(const std::string& option, std::string url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        throw std::invalid_argument(option + " needs an address like http://host:port");
    }
    while (url.ends_with('/')) url.pop_back();  // Every path starts with one.
    return url;
}

}  // namespace

const char* const Usage = R"(Usage: tenzari [options]

  --data-dir DIR   where the save lives (default: $XDG_DATA_HOME/tenzari or ~/.local/share/tenzari)
  --server URL     play on that server, not on the one inside the game
  --updates URL    fetch resource updates from there, not from the game's server
  --help           show this text

Environment:
  TENZARI_SIGN_SALT     the salt that requests are signed with; it must be the server's
  TENZARI_DEBUG         when set, the debug log is shown
  TENZARI_WHOLE_FRAMES  when set to anything but 0, every frame is drawn whole and swapped whole, for a graphics
                        driver that shows stale or torn parts of the picture (it costs more CPU)
)";

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& option = *next++;
        // Takes the argument after the option and moves next past it, so the loop does not read
        // the value as an option. An empty value is refused like a missing one. When an option is
        // repeated, the last value stays.
        const auto value = [&] {
            if (next == arguments.end() || next->empty()) throw std::invalid_argument(option + " needs a value");
            return *next++;
        };
        if (option == "--data-dir") {
            options.dataDir = value();
        } else if (option == "--server") {
            options.serverUrl = checkedUrl(option, value());
        } else if (option == "--updates") {
            options.downloadUrl = checkedUrl(option, value());
        } else if (option == "--help") {
            options.wantsHelp = true;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    if (options.dataDir.empty() && !options.wantsHelp) options.dataDir = defaultDataDir();
    return options;
}

bool drawsWholeFrames() {
    // Unset, empty and "0" mean no; any other text means yes, even "false".
    const char* value = std::getenv("TENZARI_WHOLE_FRAMES");
    return value && *value && std::string_view(value) != "0";
}

}  // namespace desktop
