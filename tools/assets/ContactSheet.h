// Labelled overviews of built pictures, for looking over many at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assets {

/// Draws every picture of `res` whose name starts with one of `prefixes` into the PNG `sheet`, shrinking those that
/// are larger than `largest` units.
void writeContactSheet(const std::filesystem::path& res, const std::vector<std::string>& prefixes, double largest,
                       const std::filesystem::path& sheet);

}  // namespace assets
