/*
 * Holds an exclusive lock on a file named "lock" inside the save folder from construction to
 * destruction.
 */
#include "desktop/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace desktop {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // Close-on-exec keeps a program started by the game from inheriting the descriptor, and with
    // it the lock.
    file_ = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file_ < 0) throw std::system_error(errno, std::generic_category(), "cannot write to " + folder.string());
    // Does not wait: a lock held elsewhere fails at once.
    if (::flock(file_, LOCK_EX | LOCK_NB) != 0) {
        ::close(file_);
        throw std::runtime_error("another Tenzari is already playing the save in " + folder.string() +
                                 "; close it, or name another folder with --data-dir");
    }
}

// Closing releases the lock; the file itself stays.
FolderLock::~FolderLock() {
    ::close(file_);
}

}  // namespace desktop
