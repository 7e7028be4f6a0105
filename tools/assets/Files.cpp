/*
 * Wraps file access and hashing so that the build can work with whole strings, and gives folders a
 * fixed order.
 */
#include "tools/assets/Files.h"

#include <glib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace assets {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

void writeFile(const fs::path& path, std::string_view content) {
    std::ofstream file(path, std::ios::binary);
    // Flushing here brings out errors of buffered writes, which the destructor would swallow.
    if (!(file << content).flush()) throw std::runtime_error("cannot write " + path.string());
}

std::vector<fs::path> filesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::exists(folder)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; without sorting, the text of `readFolder` and any
    // hash of it could change between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFolder(const fs::path& folder) {
    std::string content;
    // Names are not part of the text, so a renamed file shows only if the order of the contents
    // changes.
    for (const fs::path& file : filesBelow(folder)) content += readFile(file);
    return content;
}

// The digest serves to notice changes. GLib allocates it, so it is copied into the result before
// `g_free` releases it.
std::string hashOf(std::string_view content) {
    const std::unique_ptr<gchar, decltype(&g_free)> digest(
        g_compute_checksum_for_data(G_CHECKSUM_MD5, reinterpret_cast<const guchar*>(content.data()), content.size()),
        g_free);
    return digest.get();
}

}  // namespace assets
