// Finding resources on the search paths, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

/// Names the folder that ships with the game and the one that it may write to. The search paths become the first alone.
void setFolders(const std::filesystem::path& packaged, const std::filesystem::path& writable);

/// The writable folder, ending in a separator.
const std::string& getWritablePath();

/// The folders that resources are looked for in, first to last. A relative one lies in the packaged folder.
const std::vector<std::string>& getSearchPaths();
void setSearchPaths(std::vector<std::string> paths);

/// Where a resource lies, or nothing when no search path has it. An absolute name stands for itself.
std::optional<std::filesystem::path> find(std::string_view name);
bool exists(std::string_view name);

/// The content of a resource, or of the file at an absolute path.
std::optional<std::string> read(std::string_view name);

/// Replaces the file, making its folder if need be. False when that fails.
bool write(const std::filesystem::path& path, std::string_view content);

}  // namespace engine::files
