// The pictures drawn in the sheets of Resources/art.
#pragma once

#include <filesystem>

#include "tools/assets/Job.h"

namespace assets {

/// Adds one job for each picture. Throws, naming the sheet, if one is faulty.
void addArtJobs(Jobs& jobs, const std::filesystem::path& project);

}  // namespace assets
