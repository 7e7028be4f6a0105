// tenzari-rich-save: writes the save of a player far into the game into a new data folder, for `./play --data-dir`.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "tests/support/RichSave.h"

namespace {

constexpr char Usage[] = "usage: tenzari-rich-save DATA_FOLDER [NAME]\n";
constexpr char DefaultName[] = "试玩者";

}  // namespace

int main(int argc, char** argv) {
    // A first argument with a leading dash, such as --help, is taken as a call for the usage text
    // and not as a folder name.
    if (argc < 2 || argc > 3 || std::string(argv[1]).starts_with('-')) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // With an error code, is_empty() returns false on failure instead of throwing, so a folder
    // that cannot be read is refused like a full one. A folder that does not exist yet is accepted
    // and created below.
    if (std::filesystem::exists(folder) && !std::filesystem::is_empty(folder, error)) {
        std::fprintf(stderr,
                     "tenzari-rich-save: %s is not empty; name a new folder, since a save there would be lost\n",
                     folder.c_str());
        return 2;
    }
    try {
        std::filesystem::create_directories(folder);
        // Made absolute, so that the save's place no longer depends on the working directory.
        writeRichSave(std::filesystem::absolute(folder), argc == 3 ? argv[2] : DefaultName);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tenzari-rich-save: %s\n", failure.what());
        return EXIT_FAILURE;
    }
    std::printf("A player of level 45 is in %s. Play on with: ./play --data-dir %s\n", folder.c_str(), folder.c_str());
    return EXIT_SUCCESS;
}
