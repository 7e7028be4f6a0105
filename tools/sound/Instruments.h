// The synthesiser's band: strings, winds and percussion, each a function from a note to its samples.
#pragma once

#include <string_view>
#include <vector>

namespace assets {

constexpr int SampleRate = 44100;

using Samples = std::vector<float>;

struct Tone {
    double frequency = 0;
    /// The written length. What is plucked or struck rings on beyond it.
    double seconds = 0;
    /// A tremolo on what is plucked or struck, a slide into the note on what is blown or bowed.
    bool ornament = false;

    // clang-tidy 14 takes the 0 that a defaulted comparison is measured against for a null pointer.
    auto operator<=>(const Tone&) const = default;  // NOLINT(modernize-use-nullptr)
};

using Instrument = Samples (*)(const Tone&);

/// Null if there is no instrument of that name.
Instrument findInstrument(std::string_view name);

}  // namespace assets
