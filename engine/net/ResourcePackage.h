// Installing a zip package of resources, which comes from outside and is not trusted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace engine {

/// The package is damaged, too large, or reaches outside its folder.
class BadPackage : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PackageLimits {
    std::uint64_t packedSize = 512 << 20;
    std::uint64_t unpackedSize = 1 << 30;
    std::int64_t entries = 50'000;
};

/// Lays the package's files over those of a folder, and drops the package if it lies there. The result is built beside
/// the folder and swapped in whole, so the folder is unchanged after BadPackage, after std::system_error (a file could
/// not be written) and when `isCancelled` answers true.
void installPackage(const std::filesystem::path& package, const std::filesystem::path& folder,
                    const PackageLimits& limits, const std::function<bool()>& isCancelled);

}  // namespace engine
