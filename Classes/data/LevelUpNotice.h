// The popup that announces a new player level.
#pragma once

#include <string>

/// `message` holds further lines, separated by ",". The notices of one check share `levelBefore`, and so their layer.
void showLevelUpNotice(int level, const std::string& message, int levelBefore);
