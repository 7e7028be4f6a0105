// Makes zip archives for the tests of resource updates. Whoever includes it links libzip.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "tests/support/TemporaryFolder.h"

struct ZipEntry {
    std::string name;
    std::string content;
    // The file type bits of a Unix mode. S_IFLNK instead makes a symbolic link, with `content` as
    // its target.
    mode_t type = S_IFREG;
};

// Needs at least one entry, as libzip writes no file for an empty archive.
inline std::string zipOf(const std::vector<ZipEntry>& entries) {
    const TemporaryFolder folder;
    const std::string path = folder / "package.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const ZipEntry& entry : entries) {
        // The 0 leaves the buffer with `entries`; libzip reads it no sooner than zip_close(), so
        // the contents must live until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        // Zip keeps the Unix mode in the upper 16 bits: a regular file with 0644 is 0x81A4, stored
        // as 0x81A40000.
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (entry.type | 0644) << 16);
    }
    zip_close(archive);
    return engine::files::read(path).value();
}
