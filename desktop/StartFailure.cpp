#include "desktop/StartFailure.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/Display.h"

namespace desktop {

int reportStartFailure(const std::string& reason) {
    std::fprintf(stderr, "tenzari: %s\n", reason.c_str());
    // A game started from a menu has no terminal to be read. Without a display the box fails, and the line is all.
    engine::showErrorBox("Tenzari", reason);
    return EXIT_FAILURE;
}

}  // namespace desktop
