// What a careful eye would object to on the screen as it stands.
#pragma once

#include <string>
#include <vector>

#include "framework/Ui.h"

/// The enabled widgets that wait for a click and that no modal backdrop covers, from the back to the front.
std::vector<Widget*> offeredButtons();

/// A line for each text that leaves the window or its area, and for each offered button that cannot be reached.
std::vector<std::string> findBlemishes();
