/*
 * Turns two resource folders and two font names into jobs. Folder contents are read while the jobs
 * are being added, not when they run.
 */
#include "tools/assets/Copies.h"

#include "tools/assets/Files.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

constexpr const char* Typeface = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf";

void copyFolder(Jobs& jobs, const fs::path& from, const fs::path& to) {
    for (const fs::path& file : filesBelow(from)) {
        jobs.push_back(textJob((to / file.lexically_relative(from)).string(), readFile(file)));
    }
}

}  // namespace

void addCopyJobs(Jobs& jobs, const fs::path& project) {
    copyFolder(jobs, project / "Resources/Json", "Json");
    copyFolder(jobs, project / "Resources/layouts", "");
    for (const char* font : {"font/CUHEISJ.TTF", "font/jdls.TTF"}) {
        // The symlink can be created because `runJobs` removes the old output first. A missing
        // typeface fails the job, as the check for the output follows the link.
        const Job link{{font}, Typeface, [font](const fs::path& res) { fs::create_symlink(Typeface, res / font); }};
        jobs.push_back(link);
    }
}

}  // namespace assets
