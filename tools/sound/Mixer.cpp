/*
 * Renders a score into a pair of buffers that each step changes in place: voices are summed dry,
 * each channel is reverberated, the tail is folded back or trimmed, and the level is set last. The
 * order matters. Echoes must exist before the tail is handled, and folding adds samples together,
 * so the peak is final only afterwards.
 */
#include "tools/sound/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <numbers>
#include <stdexcept>

namespace assets {
namespace {

constexpr double RingOutSeconds = 8;
/// Below this share of its peak a sound has died away.
constexpr float Faint = 0.006F;

std::size_t samplesIn(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

// Pan becomes an angle from 0 to a quarter turn, so the squares of the two levels add up to 1: pan
// 0 gives about 0.707 on both sides, pan -1 gives 1 and 0. Equal tones are synthesised once per
// voice and reused.
void play(const Voice& voice, Stereo& out) {
    const double angle = (voice.pan + 1) * std::numbers::pi / 4;
    const std::array<double, 2> sides = {std::cos(angle), std::sin(angle)};
    std::map<Tone, Samples> played;
    for (const Note& note : voice.notes) {
        Samples& samples = played[note.tone];
        if (samples.empty()) samples = voice.instrument(note.tone);
        const std::size_t start = samplesIn(note.start);
        for (std::size_t side = 0; side < 2; ++side) {
            const auto level = static_cast<float>(voice.gain * note.loudness * sides[side]);
            // Cuts off what would ring past the buffer. The subtraction is unsigned, so a note
            // must start inside the buffer.
            const std::size_t count = std::min(samples.size(), out[side].size() - start);
            for (std::size_t i = 0; i < count; ++i) out[side][start + i] += samples[i] * level;
        }
    }
}

/// Damped echoes in parallel, smeared by all-pass filters. A different `spread` for each channel widens the room.
void reverberate(Samples& channel, float amount, std::size_t spread) {
    // Keeps the fading echoes away from denormal numbers, which are very slow.
    constexpr float Floor = 1e-12F;
    Samples wet(channel.size());
    for (const std::size_t delay : {1301U, 1493U, 1697U, 1867U, 2053U, 2251U}) {
        Samples line(delay + spread);
        float damped = 0;
        for (std::size_t i = 0; i < channel.size(); ++i) {
            // This slot holds what was stored one line length ago, so it is read before it is
            // overwritten. Feedback of 0.8, below 1, lets the echoes fade.
            float& echo = line[i % line.size()];
            wet[i] += echo;
            damped += 0.55F * (echo - damped);
            echo = channel[i] + 0.8F * damped + Floor;
        }
    }
    for (const std::size_t delay : {601U, 431U, 211U}) {
        Samples line(delay + spread);
        for (std::size_t i = 0; i < wet.size(); ++i) {
            float& echo = line[i % line.size()];
            const float fed = wet[i] + 0.6F * echo;
            wet[i] = echo - 0.6F * fed;
            echo = fed;
        }
    }
    for (std::size_t i = 0; i < channel.size(); ++i) channel[i] += wet[i] * amount / 3;
}

float peakOf(const Stereo& sound) {
    float peak = 0;
    for (const Samples& channel : sound) {
        for (const float sample : channel) peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Needs a length above zero. A 2 s loop in its 10 s buffer has the tail folded over it four times.
void wrapAround(Stereo& sound, std::size_t length) {
    for (Samples& channel : sound) {
        for (std::size_t i = length; i < channel.size(); ++i) channel[i % length] += channel[i];
        channel.resize(length);
    }
}

void trimEnd(Stereo& sound) {
    const float faint = Faint * peakOf(sound);
    std::size_t length = sound[0].size();
    while (length > 0 && std::abs(sound[0][length - 1]) + std::abs(sound[1][length - 1]) < faint) --length;
    // The last fifth falls linearly to 0 at the final sample. Below five samples the fade is 0 and
    // nothing is divided by it.
    const std::size_t fade = length / 5;
    for (Samples& channel : sound) {
        channel.resize(length);
        for (std::size_t i = 0; i < fade; ++i)
            channel[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

}  // namespace

Stereo mix(const Score& score) {
    Stereo sound;
    sound.fill(Samples(samplesIn(score.seconds + RingOutSeconds)));
    for (const Voice& voice : score.voices) play(voice, sound);
    // Tested before the reverberation, whose Floor would lift even silence above 0.
    if (peakOf(sound) == 0) throw std::runtime_error("the score is silent");

    reverberate(sound[0], static_cast<float>(score.room), 0);
    reverberate(sound[1], static_cast<float>(score.room), 37);
    if (score.loop) {
        wrapAround(sound, samplesIn(score.seconds));
    } else {
        trimEnd(sound);
    }

    // One factor for both channels keeps the panning intact.
    const auto scale = static_cast<float>(score.peak / peakOf(sound));
    for (Samples& channel : sound) {
        for (float& sample : channel) sample *= scale;
    }
    return sound;
}

}  // namespace assets
