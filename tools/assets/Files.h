// Whole-file reading and writing for the resource build. Every failure throws.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view content);

/// The files below `folder`, sorted; none if it does not exist.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder);

/// The contents of all files below `folder`, one after the other.
std::string readFolder(const std::filesystem::path& folder);

/// A short hexadecimal digest.
std::string hashOf(std::string_view content);

}  // namespace assets
