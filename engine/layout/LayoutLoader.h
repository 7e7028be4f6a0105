// Builds trees of widgets from layout files; docs/formats.md describes them.
#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

/// A new instance of the layout. A missing or broken file is a resource fault and gives an empty node.
NodePtr loadLayout(std::string_view file);

/// Reads "theme.xml", which makes its font the default. The first layout does so too.
void loadTheme();

/// The theme's colour of that name.
Color themeColor(std::string_view name);

void clearLayoutCache();

}  // namespace engine
