// Writing files so that they survive a crash.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

/// An unbuffered file for data that must not be lost. Every failure throws std::system_error naming the file.
class OutputFile {
public:
    /// Opens or creates the file, and cuts it down to its first `keptSize` bytes.
    explicit OutputFile(std::filesystem::path path, std::size_t keptSize = 0);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// After a failure, the next append overwrites whatever part of the bytes was written.
    void append(std::string_view bytes);
    /// Waits until the bytes are on the disk. May be called while another thread appends.
    void sync() const;
    std::size_t size() const { return size_; }

private:
    std::filesystem::path path_;
    int descriptor_;
    std::size_t size_;
};

/// Waits until the files created or renamed in a folder are listed on the disk. Throws std::system_error.
void syncFolder(const std::filesystem::path& folder);

}  // namespace engine
