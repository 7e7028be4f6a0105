// What a start that cannot go on tells the player.
#pragma once

#include <string>

namespace desktop {

/// Says why on standard error and in a message box, which shows only where there is a display. Gives the exit code.
int reportStartFailure(const std::string& reason);

}  // namespace desktop
