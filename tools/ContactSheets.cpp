/*
 * Fills one folder with overview images: first the puppet lineups, then one PNG for each row of a
 * table that pairs a name and a size with the path prefixes of the art to gather from res. The
 * returned list is put together from the same names and is not read back from the folder.
 */
#include "tools/ContactSheets.h"

#include <string>
#include <vector>

#include "tools/assets/ContactSheet.h"
#include "tools/puppets/Lineups.h"

namespace assets {

namespace fs = std::filesystem;

std::vector<fs::path> writeContactSheets(const fs::path& project, const fs::path& res, const fs::path& screens) {
    fs::create_directories(screens);
    writePuppetLineups(project, {}, screens);

    struct Sheet {
        std::string name;
        double largest;
        std::vector<std::string> prefixes;
    };
    const std::vector<Sheet> sheets = {
        {"icons", 80, {"icon/"}},
        {"emblems", 80, {"emblem/"}},
        {"portraits", 200, {"Role/body/", "Role/f", "user/head"}},
        {"skill-banners", 300, {"Role/jnText/"}},
        {"backdrops",
         420,
         {"backdrop/", "FuBen/0", "FuBen/1", "FuBen/2", "FuBen/3", "FuBen/4", "FuBen/5", "houshanback", "warning1"}},
        {"stage-places",
         420,
         {"FuBen/stage1", "FuBen/stage2", "FuBen/stage3", "FuBen/stage4", "FuBen/stage5", "FuBen/stage6"}},
    };
    for (const Sheet& sheet : sheets)
        writeContactSheet(res, sheet.prefixes, sheet.largest, screens / (sheet.name + ".png"));

    // The lineup names are spelled out here, so they must stay in step with the files that
    // writePuppetLineups draws.
    std::vector<fs::path> written;
    for (const char* name : {"heroes", "heroes-lacquer", "heroes-striking"})
        written.push_back(screens / (std::string(name) + ".png"));
    for (const Sheet& sheet : sheets) written.push_back(screens / (sheet.name + ".png"));
    return written;
}

}  // namespace assets
