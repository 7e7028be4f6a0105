#include "server/topics/UpdateFiles.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace server {
namespace {

/// Sends the file piece by piece. False when it is missing or empty.
bool serveFile(const std::filesystem::path& path, const char* type, httplib::Response& response) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (error || size == 0 || !*file) return false;

    response.set_content_provider(size, type, [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::string piece(std::min<std::size_t>(length, 64 << 10), '\0');
        file->seekg(static_cast<std::streamoff>(offset));
        return file->read(piece.data(), std::ssize(piece)) && sink.write(piece.data(), piece.size());
    });
    return true;
}

}  // namespace

void serveVersionFile(const std::filesystem::path& folder, httplib::Response& response) {
    if (!serveFile(folder / "version.txt", "text/plain", response)) response.set_content("0.0.0", "text/plain");
}

void servePackage(const std::filesystem::path& folder, httplib::Response& response) {
    if (!serveFile(folder / "res.zip", "application/zip", response)) response.status = 404;
}

}  // namespace server
