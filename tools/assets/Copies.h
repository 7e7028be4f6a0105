// The resources that reach the game unchanged: tables, layouts and fonts.
#pragma once

#include <filesystem>

#include "tools/assets/Job.h"

namespace assets {

void addCopyJobs(Jobs& jobs, const std::filesystem::path& project);

}  // namespace assets
