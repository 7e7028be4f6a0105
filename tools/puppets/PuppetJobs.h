// The heroes' bodies, effects and pictures, and the players' heads; see docs/puppets.md.
#pragma once

#include <filesystem>

#include "tools/assets/Job.h"

namespace assets {

/// Adds one job for each look. Throws if the sources cannot be read.
void addPuppetJobs(Jobs& jobs, const std::filesystem::path& project);

}  // namespace assets
