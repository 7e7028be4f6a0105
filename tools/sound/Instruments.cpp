#include "tools/sound/Instruments.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <numbers>
#include <random>

namespace assets {
namespace {

constexpr double Turn = 2 * std::numbers::pi;
constexpr double HighestPartial = 15000;
/// After this many time constants a decay is below hearing.
constexpr double Inaudible = 7;

/// Adds `wave(time)` to the first `seconds` of `out`, which grows as needed.
template <class Wave>
void add(Samples& out, double seconds, Wave wave) {
    const auto count = static_cast<std::size_t>(seconds * SampleRate);
    out.resize(std::max(out.size(), count));
    for (std::size_t i = 0; i < count; ++i) out[i] += static_cast<float>(wave(static_cast<double>(i) / SampleRate));
}

/// Rises smoothly from 0 to 1 within `seconds`.
double rise(double time, double seconds) {
    const double share = std::clamp(time / seconds, 0.0, 1.0);
    return share * share * (3 - 2 * share);
}

/// White noise through a band-pass filter. The same every time, so that builds are repeatable.
class Noise {
public:
    double next(double centre, double width) {
        const double white = 2.0 * static_cast<double>(random_()) / std::minstd_rand::max() - 1;
        const double tuning = 2 * std::sin(Turn / 2 * std::min(centre, 6500.0) / SampleRate);
        low_ += tuning * band_;
        band_ += tuning * (white - low_ - width * band_);
        return band_ * width;
    }

private:
    std::minstd_rand random_;
    double low_ = 0;
    double band_ = 0;
};

/// One way in which a struck body vibrates.
struct Mode {
    double ratio;
    double level;
    double decay;
};

/// The pitch starts `share` above its final value, and settles with the time constant `seconds`.
struct Bend {
    double share = 0;
    double seconds = 1;
};

void ring(Samples& out, double frequency, const Mode& mode, const Bend& bend = {}) {
    const double pitch = frequency * mode.ratio;
    if (pitch > HighestPartial) return;
    add(out, mode.decay * Inaudible, [&](double time) {
        const double bent = time + bend.share * bend.seconds * (1 - std::exp(-time / bend.seconds));
        return mode.level * rise(time, 0.0015) * std::exp(-time / mode.decay) * std::sin(Turn * pitch * bent);
    });
}

Samples strike(double frequency, std::initializer_list<Mode> modes, const Bend& bend = {}) {
    Samples out;
    for (const Mode& mode : modes) ring(out, frequency, mode, bend);
    return out;
}

/// Adds the noise of a stick, a nail or a shimmering plate.
Samples withHiss(Samples out, double centre, double level, double decay) {
    Noise noise;
    add(out, decay * Inaudible,
        [&](double time) { return level * rise(time, 0.0005) * std::exp(-time / decay) * noise.next(centre, 0.9); });
    return out;
}

/// An ornamented stroke is repeated for the length of the note.
Samples rolled(const Tone& tone, const Samples& stroke) {
    if (!tone.ornament) return stroke;
    constexpr double Interval = 0.075;
    constexpr double Damping = 0.16;
    Samples out(static_cast<std::size_t>(tone.seconds * SampleRate) + stroke.size());
    for (int count = 0; count * Interval < tone.seconds; ++count) {
        const bool last = (count + 1) * Interval >= tone.seconds;
        const auto start = static_cast<std::size_t>(count * Interval * SampleRate);
        const double fall = last ? 1 : std::exp(-1 / (Damping * SampleRate));
        double level = count == 0 ? 0.9 : 0.4 + 0.12 * (count % 2);
        for (std::size_t i = 0; i < stroke.size(); ++i, level *= fall) {
            out[start + i] += static_cast<float>(stroke[i] * level);
        }
    }
    return out;
}

/// A stiff string plucked at the share `place` of its length; the nearer to the bridge, the brighter.
Samples pluck(const Tone& tone, double place, double sustain) {
    Samples out;
    const double decay = sustain * std::sqrt(260 / tone.frequency);
    for (int partial = 1; partial <= 14; ++partial) {
        const double level = std::sin(Turn / 2 * partial * place) / std::pow(partial, 1.35);
        const double stiffness = 1 + 0.00008 * partial * partial;
        ring(out, tone.frequency, {partial * stiffness, level, decay / std::pow(partial, 0.7)}, {0.004, 0.05});
    }
    return rolled(tone, withHiss(out, 3200, 0.3, 0.004));
}

/// How a blown or bowed instrument sounds.
struct Timbre {
    std::vector<double> harmonics;
    double attack;
    double vibrato;
    double breath;
};

Samples sustain(const Tone& tone, const Timbre& timbre) {
    constexpr double Release = 0.09;
    const double slide = tone.ornament ? 0.11 : 0.012;
    Samples out;
    Noise noise;
    double phase = 0;
    add(out, tone.seconds + Release / 2, [&](double time) {
        const double wobble = std::sin(Turn * 5.4 * time) * rise(time - 0.15, 0.45);
        const double pitch = tone.frequency * (1 + timbre.vibrato * wobble - slide * (1 - rise(time, 0.14)));
        phase += Turn * pitch / SampleRate;
        const double swell = rise(time, timbre.attack) * rise(tone.seconds + Release / 2 - time, Release) *
                             (0.78 + 0.22 * std::cos(Turn / 2 * time / tone.seconds)) * (1 + 0.07 * wobble);
        // Upper harmonics come and go faster than the fundamental, as they do when a player leans into a note.
        double wave = 0;
        double brightness = 1;
        for (std::size_t i = 0; i < timbre.harmonics.size(); ++i, brightness *= 0.7 + 0.3 * swell) {
            const auto number = static_cast<double>(i + 1);
            if (number * pitch < HighestPartial) wave += timbre.harmonics[i] * brightness * std::sin(number * phase);
        }
        return swell * (wave + timbre.breath * (1 + 2 * std::exp(-time / 0.05)) * noise.next(2 * pitch, 0.5));
    });
    return out;
}

Samples zither(const Tone& tone) {
    return pluck(tone, 0.17, 0.62);
}
Samples lute(const Tone& tone) {
    return pluck(tone, 0.11, 0.24);
}

Samples flute(const Tone& tone) {
    return sustain(tone, {{0.5, 0.16, 0.13, 0.035, 0.04, 0.012, 0.01}, 0.05, 0.007, 0.1});
}
Samples fiddle(const Tone& tone) {
    return sustain(tone, {{0.3, 0.26, 0.12, 0.15, 0.09, 0.04, 0.055, 0.03, 0.015, 0.01}, 0.08, 0.012, 0.04});
}
Samples horn(const Tone& tone) {
    return sustain(tone, {{0.24, 0.22, 0.22, 0.15, 0.11, 0.07, 0.05, 0.03, 0.02, 0.012}, 0.035, 0.005, 0.04});
}
Samples organ(const Tone& tone) {
    return sustain(tone, {{0.35, 0.14, 0.1, 0.05, 0.025, 0.012}, 0.5, 0.0012, 0.015});
}

// Percussion is scaled so that degree 1 of a key near middle C gives each instrument its usual size.

Samples bell(const Tone& tone) {
    return rolled(tone,
                  strike(tone.frequency, {{1, 0.45, 0.6}, {1.003, 0.15, 0.7}, {2.76, 0.16, 0.22}, {5.4, 0.07, 0.08}}));
}
Samples drum(const Tone& tone) {
    const Samples skin =
        strike(tone.frequency / 4, {{1, 0.8, 0.15}, {1.6, 0.4, 0.1}, {2.3, 0.3, 0.07}, {3.5, 0.2, 0.045}}, {0.7, 0.02});
    return rolled(tone, withHiss(skin, 900, 1.1, 0.016));
}
Samples block(const Tone& tone) {
    const Samples wood = strike(tone.frequency * 3, {{1, 0.7, 0.016}, {1.47, 0.25, 0.01}, {2.9, 0.15, 0.006}});
    return rolled(tone, withHiss(wood, 2600, 0.4, 0.003));
}
/// A plate with many modes and no clear pitch. The large opera gong sinks after the stroke; the small one rises.
Samples plate(double frequency, double decay, const Bend& bend) {
    Samples out;
    for (int mode = 0; mode < 16; ++mode) {
        const double ratio = 1 + 0.52 * std::pow(mode, 1.22) + 0.11 * std::sin(mode * 2.4);
        ring(out, frequency, {ratio, (mode % 2 ? -0.3 : 0.3) / (1 + 0.45 * mode), decay / (1 + 0.1 * mode)}, bend);
    }
    return withHiss(out, 2400, 0.12, decay / 4);
}
Samples gong(const Tone& tone) {
    return plate(tone.frequency / 2, 0.8, {0.06, 0.3});
}
Samples smallGong(const Tone& tone) {
    return plate(tone.frequency * 2, 0.17, {-0.12, 0.09});
}
Samples cymbal(const Tone& tone) {
    const double decay = std::min(tone.seconds / 3, 0.35);
    const Samples metal = strike(tone.frequency * 8, {{1, 0.05, decay}, {1.41, 0.05, decay}, {2.23, 0.04, decay}});
    return withHiss(metal, 6000, 0.5, decay);
}
/// A blade or a gust through the air: noise that sweeps up and back.
Samples swish(const Tone& tone) {
    Samples out;
    Noise noise;
    add(out, tone.seconds, [&](double time) {
        const double swell = std::sin(Turn / 2 * std::pow(time / tone.seconds, 1.6));
        return 2 * swell * noise.next(tone.frequency * (1.5 + 8 * swell), 0.45);
    });
    return out;
}

}  // namespace

Instrument findInstrument(std::string_view name) {
    static const std::map<std::string_view, Instrument> band = {
        {"zither", zither},       {"lute", lute},     {"flute", flute}, {"fiddle", fiddle}, {"horn", horn},
        {"organ", organ},         {"bell", bell},     {"drum", drum},   {"block", block},   {"gong", gong},
        {"smallGong", smallGong}, {"cymbal", cymbal}, {"swish", swish},
    };
    const auto found = band.find(name);
    return found == band.end() ? nullptr : found->second;
}

}  // namespace assets
