/*
 * Writes through a raw descriptor with `pwrite`, at an offset that the object keeps itself, so the
 * descriptor's own position plays no part. `append` hands bytes to the system and `sync` waits for
 * the disk; a newly created file also needs `syncFolder` on its folder before its name is sure to
 * last.
 */
#include "engine/base/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {
namespace {

[[noreturn]] void fail(int error, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), path.string());
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path path, std::size_t keptSize)
    : path_(std::move(path)), descriptor_(open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)), size_(keptSize) {
    if (descriptor_ < 0) fail(errno, path_);
    if (ftruncate(descriptor_, static_cast<off_t>(keptSize)) != 0) {
        // `close` may change errno, so it is saved first. The destructor does not run after a
        // throwing constructor, hence the close here.
        const int error = errno;
        close(descriptor_);
        fail(error, path_);
    }
}

OutputFile::~OutputFile() {
    close(descriptor_);
}

void OutputFile::append(std::string_view bytes) {
    std::size_t end = size_;
    while (!bytes.empty()) {
        const ssize_t written = pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(end));
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(errno, path_);
        }
        bytes.remove_prefix(written);
        end += written;
    }
    // Reached only when everything is written: if 30 of 50 bytes went in at 100, it stays 100.
    size_ = end;
}

void OutputFile::sync() const {
    if (fdatasync(descriptor_) != 0) fail(errno, path_);
}

void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) fail(errno, folder);
    const int error = fsync(descriptor) == 0 ? 0 : errno;
    close(descriptor);
    if (error != 0) fail(error, folder);
}

}  // namespace engine
