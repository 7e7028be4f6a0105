// The overviews of the built art, to be looked over after a change to a look or a sheet.
#pragma once

#include <filesystem>
#include <vector>

namespace assets {

/// Draws every hero standing and striking, and sheets of the icons, emblems, portraits, skill banners and backdrops of
/// `res`, into `screens`. Returns the files written.
std::vector<std::filesystem::path> writeContactSheets(const std::filesystem::path& project,
                                                      const std::filesystem::path& res,
                                                      const std::filesystem::path& screens);

}  // namespace assets
