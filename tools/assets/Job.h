// The unit of work of the resource build, and the incremental runner of such units.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assets {

/// Makes some files of the resource folder. Jobs run in parallel, and must not read each other's outputs.
struct Job {
    /// The files that `make` writes, relative to the resource folder. Their folders exist when it is called.
    std::vector<std::string> outputs;
    /// Everything that the outputs depend on, as text: the job runs again when the hash of this changes. It must hold
    /// no absolute path and no time. Where the result depends on the tool's own code, add `readFolder` of that code.
    std::string inputs;
    /// Writes the outputs into the given resource folder, or throws.
    std::function<void(const std::filesystem::path& res)> make;
};

using Jobs = std::vector<Job>;

/// A job that writes `content` as it stands.
Job textJob(std::string output, std::string content);

struct BuildReport {
    int made = 0;
    int removed = 0;
    std::vector<std::string> errors;
};

/// Runs the jobs whose inputs changed or whose outputs are missing, and removes what earlier runs made and no job
/// makes now. A job that throws is reported and does not stop the others.
BuildReport runJobs(const Jobs& jobs, const std::filesystem::path& res);

}  // namespace assets
