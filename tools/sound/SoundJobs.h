// The jobs that turn the scores of Resources/sound/ into sound files.
#pragma once

#include <filesystem>

#include "tools/assets/Job.h"

namespace assets {

/// Adds one job for each sound. Throws, naming file and line, if a score has a mistake.
void addSoundJobs(Jobs& jobs, const std::filesystem::path& project);

}  // namespace assets
