/*
 * Resolves resource names against an ordered list of folders, and reads and writes whole files.
 * `setFolders` sets the base that `find` joins relative search paths to; `exists` and `read` both
 * go through `find`, while `write` takes its path as given.
 */
#include "engine/base/Files.h"

#include <fstream>
#include <sstream>

namespace engine::files {
namespace {

namespace fs = std::filesystem;

fs::path packagedFolder;
std::string writableFolder;
std::vector<std::string> searchPaths{""};

bool isFile(const fs::path& path) {
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // file, as a folder does.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

void setFolders(const fs::path& packaged, const fs::path& writable) {
    // Made absolute, so that a later change of working directory moves neither folder.
    packagedFolder = fs::absolute(packaged);
    writableFolder = (fs::absolute(writable) / "").string();
    searchPaths = {packagedFolder.string()};
}

const std::string& getWritablePath() {
    return writableFolder;
}

const std::vector<std::string>& getSearchPaths() {
    return searchPaths;
}

void setSearchPaths(std::vector<std::string> paths) {
    searchPaths = std::move(paths);
}

std::optional<fs::path> find(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // The first folder that has the file wins, so earlier search paths override later ones.
    for (const std::string& folder : searchPaths) {
        // Appending an absolute path replaces what came before, which serves absolute folders and names alike.
        fs::path candidate = packagedFolder / folder / name;
        if (isFile(candidate)) return candidate;
    }
    return std::nullopt;
}

bool exists(std::string_view name) {
    return find(name).has_value();
}

std::optional<std::string> read(std::string_view name) {
    const std::optional<fs::path> path = find(name);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

bool write(const fs::path& path, std::string_view content) {
    std::error_code error;
    // The error is left unread, since a folder that is still missing makes the opening below fail.
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes what is buffered, so a failure to write it still shows in `good`.
    file.close();
    return file.good();
}

}  // namespace engine::files
