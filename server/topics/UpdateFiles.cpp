/*
 * Offers the version text and the resource package from a folder, each with its own answer when
 * the file is not there.
 */
#include "server/topics/UpdateFiles.h"

namespace server {
namespace {

/// False when the file is missing or empty.
bool isOnOffer(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // On failure file_size returns the largest possible number, so the size alone would let a
    // missing file pass.
    return !error && size > 0;
}

}  // namespace

HttpReply versionFileReply(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "version.txt";
    if (!isOnOffer(file)) return {.type = "text/plain", .body = "0.0.0"};
    return {.type = "text/plain", .file = file};
}

HttpReply packageReply(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "res.zip";
    if (!isOnOffer(file)) return {.status = 404};
    return {.type = "application/zip", .file = file};
}

}  // namespace server
