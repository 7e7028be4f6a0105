/*
 * Runs only the jobs that are out of date, using a manifest in the resource folder that maps each
 * output to the hash of its inputs. `runJobs` first drops outputs that no job wants, then marks
 * the due ones as unfinished and saves the manifest, then runs them on several threads, and
 * finally saves the manifest with the new hashes.
 */
#include "tools/assets/Job.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "tools/assets/Files.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

/// For each output, the hash of the inputs that it was made from.
using Manifest = std::map<std::string, std::string>;

constexpr const char* ManifestName = ".manifest";

// Each line is a hash, a space and an output. Only the first space splits, so outputs may contain
// spaces. Without a manifest the result is empty and every job is due.
Manifest readManifest(const fs::path& res) {
    Manifest manifest;
    std::ifstream file(res / ManifestName);
    for (std::string hash, output; std::getline(file, hash, ' ') && std::getline(file, output);)
        manifest[output] = hash;
    return manifest;
}

// Also checks the jobs before any file is touched: two jobs with the same output would overwrite
// each other in parallel.
std::set<std::string> outputsOf(const Jobs& jobs) {
    std::set<std::string> outputs;
    for (const Job& job : jobs) {
        if (job.outputs.empty()) throw std::runtime_error("a job has no output");
        for (const std::string& output : job.outputs) {
            if (!outputs.insert(output).second) throw std::runtime_error(output + " is made twice");
        }
    }
    return outputs;
}

void writeManifest(const fs::path& res, const Manifest& manifest) {
    std::string text;
    for (const auto& [output, hash] : manifest) text += hash + ' ' + output + '\n';
    writeFile(res / ManifestName, text);
}

void make(const Job& job, const fs::path& res) {
    for (const std::string& output : job.outputs) {
        fs::create_directories((res / output).parent_path());
        // An old file would pass the check below even if the job wrote nothing, and an old symlink
        // would block a new one.
        fs::remove(res / output);
    }
    job.make(res);
    for (const std::string& output : job.outputs) {
        if (!fs::exists(res / output)) throw std::runtime_error(output + " was not written");
    }
}

// Workers draw the next index from a shared counter, so a slow item holds up just one thread. The
// `jthread` destructors join, so all work is done on return. `work` must not throw, as that would
// end the program.
void inParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> workers(std::max(1U, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (size_t index = next++; index < count; index = next++) work(index);
        });
    }
}

}  // namespace

Job textJob(std::string output, std::string content) {
    return {{output}, content, [output, content](const fs::path& res) { writeFile(res / output, content); }};
}

BuildReport runJobs(const Jobs& jobs, const fs::path& res) {
    const std::set<std::string> wanted = outputsOf(jobs);
    fs::create_directories(res);
    Manifest manifest = readManifest(res);
    BuildReport report;

    // Only files listed in the manifest are removed; others in the folder are left alone.
    report.removed = static_cast<int>(std::erase_if(manifest, [&](const auto& entry) {
        if (wanted.contains(entry.first)) return false;
        fs::remove(res / entry.first);
        return true;
    }));

    std::vector<std::pair<const Job*, std::string>> due;
    for (const Job& job : jobs) {
        std::string hash = hashOf(job.inputs);
        const auto isFresh = [&](const std::string& output) {
            return manifest[output] == hash && fs::exists(res / output);
        };
        if (std::all_of(job.outputs.begin(), job.outputs.end(), isFresh)) continue;
        // One stale output makes the whole job due. The word matches no hash, so a job that fails
        // or is interrupted runs again next time.
        for (const std::string& output : job.outputs) manifest[output] = "unfinished";
        due.emplace_back(&job, std::move(hash));
    }
    // Written first, so that an interrupted run never leaves half a file under a valid hash.
    writeManifest(res, manifest);

    // The longest inputs are mostly the slowest jobs, which should not be left for last.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first->inputs.size() > b.first->inputs.size(); });
    // Guards `manifest` and `report`. The jobs themselves run outside the lock, or they would wait
    // for each other.
    std::mutex mutex;
    inParallel(due.size(), [&](size_t index) {
        const Job& job = *due[index].first;
        try {
            make(job, res);
            const std::lock_guard lock(mutex);
            for (const std::string& output : job.outputs) manifest[output] = due[index].second;
            ++report.made;
        } catch (const std::exception& error) {
            const std::lock_guard lock(mutex);
            report.errors.push_back(job.outputs.front() + ": " + error.what());
        }
    });
    writeManifest(res, manifest);
    return report;
}

}  // namespace assets
