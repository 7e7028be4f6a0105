// Draws the overviews of the built art into build/screens/, to be looked over after a change to a look or a sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assets/ContactSheet.h"
#include "tools/puppets/Lineups.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

// The hero line-ups and the contact sheets go into the same folder, and the test then checks the
// files it expects to find there.
TEST(ContactSheets, ShowEveryHeroIconAndBackdrop) {
    const fs::path screens = SCREENS_FOLDER;
    fs::create_directories(screens);
    writePuppetLineups(PROJECT_FOLDER, {}, screens);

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
    };
    for (const Sheet& sheet : sheets)
        writeContactSheet(RES_FOLDER, sheet.prefixes, sheet.largest, screens / (sheet.name + ".png"));

    // This list is written by hand and does not follow the table above, so a new sheet is checked
    // only once it is named here too. The three names that begin with heroes have no row in the
    // table; they are expected from writePuppetLineups.
    for (const char* name : {"heroes", "heroes-lacquer", "heroes-striking", "icons", "emblems", "portraits",
                             "skill-banners", "backdrops"}) {
        const fs::path file = screens / (std::string(name) + ".png");
        // The existence test must come first, because file_size throws for a missing file and
        // would end the test before the other names are checked.
        EXPECT_TRUE(fs::exists(file) && fs::file_size(file) > 10000) << file;
    }
}

}  // namespace
}  // namespace assets
