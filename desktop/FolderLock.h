// Keeps a second game from playing on the same save.
#pragma once

#include <filesystem>

namespace desktop {

/// The system drops the lock with the process, so a crash leaves none behind.
class FolderLock {
public:
    /// Creates the folder if need be. Throws std::runtime_error when that fails or another game has the lock.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int file_ = -1;
};

}  // namespace desktop
