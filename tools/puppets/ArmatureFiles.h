// Writes a puppet as the three files of an armature (see docs/formats.md).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/puppets/Puppet.h"

namespace assets::puppets {

/// The armature, its sheet and the sheet's list, for a path without extension such as "Role/t1102/t1102".
std::vector<std::string> armatureFiles(const std::string& stem);

void writeArmature(const Puppet& puppet, const std::filesystem::path& res, const std::string& stem);

}  // namespace assets::puppets
