// What a start that cannot go on tells the player.
#pragma once

#include <string>

namespace desktop {

/// What the box says: a line in the game's language, then the reason as the program gives it.
std::string startFailureText(const std::string& reason);

/// Says why on standard error and in a message box, which shows only where there is a display. Gives the exit code.
int reportStartFailure(const std::string& reason);

}  // namespace desktop
