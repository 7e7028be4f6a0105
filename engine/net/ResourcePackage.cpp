/*
 * Installs a zip package over a folder by way of a staging copy, which changes places with the
 * folder in a single step at the end. The copy consists of hard links, so it shares its files with
 * the installed folder until Unpacker replaces them. Unpacker checks the entries as it reaches
 * them and throws BadPackage at the first that it refuses. ScratchFolder then removes whatever
 * bears the staging name.
 */
#include "engine/net/ResourcePackage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/OutputFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// A folder that is empty to begin with and gone in the end.
class ScratchFolder {
public:
    explicit ScratchFolder(fs::path path) : path_(std::move(path)) {
        // A run that was cut short may have left the folder behind, and its files would mix with
        // the new ones.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        // A destructor must not throw, so a failure to remove is passed over.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The search goes over the components of the path, so "a/../b" is refused while "a..b" is allowed.
bool staysInside(const fs::path& name) {
    return !name.empty() && name.is_relative() && name.native().find('\\') == std::string::npos &&
           std::find(name.begin(), name.end(), "..") == name.end();
}

bool isFileOrFolder(zip_t* archive, zip_uint64_t entry) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, entry, 0, &system, &attributes);
    // The upper 16 bits hold the Unix mode. For a symbolic link 0xA1FF0000 gives 0xA1FF, masked to
    // 0xA000, which is refused; 0 means that no type was recorded.
    const mode_t type = attributes >> 16 & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

class Unpacker {
public:
    // The limits and the callback are kept by reference and must outlive the unpacker.
    Unpacker(const fs::path& package, const PackageLimits& limits, const std::function<bool()>& isCancelled)
        : archive_(zip_open(package.c_str(), ZIP_RDONLY, nullptr), zip_discard),
          limits_(limits),
          isCancelled_(isCancelled) {
        if (!archive_) throw BadPackage("not a zip file");
    }

    void unpackInto(const fs::path& folder) {
        const zip_int64_t entries = zip_get_num_entries(archive_.get(), 0);
        if (entries > limits_.entries) throw BadPackage("too many entries");
        for (zip_int64_t entry = 0; entry < entries && !isCancelled_(); ++entry) {
            const char* name = zip_get_name(archive_.get(), entry, ZIP_FL_ENC_RAW);
            if (!name || !staysInside(name)) throw BadPackage("an entry lies outside the package");
            if (!isFileOrFolder(archive_.get(), entry)) throw BadPackage("an entry is a link or a device");
            const fs::path target = folder / name;
            fs::create_directories(target.parent_path());
            // The name of a folder entry ends in a slash and leaves no filename. The parent path
            // of "a/b/" is "a/b", so the folder has already been made.
            if (target.has_filename()) unpackFile(entry, target);
        }
    }

private:
    /// Counts the bytes as they come, since the sizes that a package declares may lie.
    void unpackFile(zip_uint64_t entry, const fs::path& target) {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> source(zip_fopen_index(archive_.get(), entry, 0),
                                                                        zip_fclose);
        if (!source) throw BadPackage(zip_strerror(archive_.get()));
        fs::remove(target);  // It may be a hard link to the installed file.
        OutputFile file(target);
        while (!isCancelled_()) {
            const zip_int64_t size = zip_fread(source.get(), buffer_.data(), buffer_.size());
            if (size < 0) throw BadPackage(zip_file_strerror(source.get()));
            if (size == 0) break;
            // The sum runs over all entries, so many small files reach the limit as one large file
            // does.
            unpackedSize_ += size;
            if (unpackedSize_ > limits_.unpackedSize) throw BadPackage("too large when unpacked");
            file.append({buffer_.data(), static_cast<std::size_t>(size)});
        }
        file.sync();
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> archive_;
    const PackageLimits& limits_;
    const std::function<bool()>& isCancelled_;
    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::uint64_t unpackedSize_ = 0;
};

}  // namespace

void installPackage(const fs::path& package, const fs::path& folder, const PackageLimits& limits,
                    const std::function<bool()>& isCancelled) {
    // Opened first, so that a file which is no zip is refused before anything is copied.
    Unpacker unpacker(package, limits, isCancelled);
    const fs::path installed = fs::canonical(folder);
    // "/data/res" gets "/data/res.new" beside it. Hard links and the exchange both need the two on
    // one file system.
    const ScratchFolder staging(installed.string() + ".new");
    fs::copy(installed, staging.path(), fs::copy_options::recursive | fs::copy_options::create_hard_links);
    // Only the link in the copy goes; the package itself stays in the old folder until the
    // exchange.
    if (fs::equivalent(package.parent_path(), installed)) fs::remove(staging.path() / package.filename());

    unpacker.unpackInto(staging.path());
    // unpackInto() also returns normally when cancelled and leaves the copy half filled, so this
    // test must come before the exchange.
    if (isCancelled()) return;
    // Both names change places atomically. Afterwards the staging name holds the old folder, which
    // `staging` removes on return.
    if (renameat2(AT_FDCWD, staging.path().c_str(), AT_FDCWD, installed.c_str(), RENAME_EXCHANGE) != 0) {
        throw std::system_error(errno, std::generic_category(), installed.string());
    }
}

}  // namespace engine
