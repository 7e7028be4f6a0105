// tenzari-assets: builds the game's resources into res/ beside the program, and draws contact sheets of them.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/ContactSheets.h"
#include "tools/art/ArtJobs.h"
#include "tools/assets/ContactSheet.h"
#include "tools/assets/Copies.h"
#include "tools/assets/Job.h"
#include "tools/puppets/Lineups.h"
#include "tools/puppets/PuppetJobs.h"
#include "tools/sound/SoundJobs.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Usage =
    "usage: tenzari-assets build PROJECT_FOLDER\n"
    "       tenzari-assets puppets PROJECT_FOLDER [HERO_ID...]\n"
    "       tenzari-assets sheet NAME LARGEST_SIZE PICTURE_PREFIX...\n"
    "       tenzari-assets sheets PROJECT_FOLDER\n";

// The four groups share one list, so a single runJobs call gets every job and its report covers
// them together. Reported errors become lines on stderr and exit status 1.
int build(const fs::path& project, const fs::path& res) {
    assets::Jobs jobs;
    assets::addCopyJobs(jobs, project);
    assets::addArtJobs(jobs, project);
    assets::addPuppetJobs(jobs, project);
    assets::addSoundJobs(jobs, project);

    const assets::BuildReport report = assets::runJobs(jobs, res);
    for (const std::string& error : report.errors) std::fprintf(stderr, "error: %s\n", error.c_str());
    // A run that made and removed nothing prints no summary.
    if (report.made > 0 || report.removed > 0) {
        std::printf("Resources: %d of %zu jobs run, %d files removed\n", report.made, jobs.size(), report.removed);
    }
    return report.errors.empty() ? 0 : 1;
}

int run(const std::vector<std::string>& arguments) {
    // Linux resolves this link to the running program, so both folders are found from where the
    // binary lies, whatever the working directory. With the program at out/bin/tenzari-assets,
    // they are out/bin/res and out/screens.
    const fs::path home = fs::canonical("/proc/self/exe").parent_path();
    if (arguments.size() == 2 && arguments[0] == "build") return build(arguments[1], home / "res");
    // The command, the name, the size and at least one prefix make four arguments. std::stod
    // throws on a size that is not a number, which main turns into status 1.
    if (arguments.size() >= 4 && arguments[0] == "sheet") {
        const fs::path sheet = home.parent_path() / "screens" / (arguments[1] + ".png");
        assets::writeContactSheet(home / "res", {arguments.begin() + 3, arguments.end()}, std::stod(arguments[2]),
                                  sheet);
        std::puts(sheet.c_str());
        return 0;
    }
    if (arguments.size() == 2 && arguments[0] == "sheets") {
        for (const fs::path& sheet :
             assets::writeContactSheets(arguments[1], home / "res", home.parent_path() / "screens"))
            std::puts(sheet.c_str());
        return 0;
    }
    // Without ids the list is empty, which writePuppetLineups takes as a request for the whole
    // cast.
    if (arguments.size() >= 2 && arguments[0] == "puppets") {
        assets::writePuppetLineups(arguments[1], {arguments.begin() + 2, arguments.end()},
                                   home.parent_path() / "screens");
        return 0;
    }
    // Unknown commands and wrong argument counts end here, with status 2 to tell them from a
    // failed run's 1.
    std::fputs(Usage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
