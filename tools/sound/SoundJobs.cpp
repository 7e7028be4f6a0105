/*
 * Parses the scores at once, so that mistakes in the notation surface while the jobs are being
 * collected, but leaves mixing and encoding to the function inside each job.
 */
#include "tools/sound/SoundJobs.h"

#include <stdexcept>
#include <string>

#include "tools/assets/Files.h"
#include "tools/sound/Encoders.h"
#include "tools/sound/Mixer.h"
#include "tools/sound/Score.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

Job soundJob(const Score& score, const std::string& inputs) {
    // The score is captured by value because the job outlives the parsed list.
    return {{score.output}, inputs, [score](const fs::path& res) {
                const Stereo sound = mix(score);
                writeFile(res / score.output, score.output.ends_with(".wav") ? encodeWav(sound) : encodeMp3(sound));
            }};
}

}  // namespace

void addSoundJobs(Jobs& jobs, const fs::path& project) {
    const std::string synthesiser = hashOf(readFolder(project / "tools/sound"));
    for (const fs::path& file : filesBelow(project / "Resources/sound")) {
        const std::string text = readFile(file);
        try {
            // A change to the synthesiser's folder or to the score's text changes the inputs, for
            // all sounds of that file together.
            for (const Score& score : parseScores(text)) jobs.push_back(soundJob(score, synthesiser + hashOf(text)));
        } catch (const std::exception& error) {
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    }
}

}  // namespace assets
