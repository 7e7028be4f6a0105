// Reads the numbered notation of Resources/sound/; docs/sound.md describes it.
#pragma once

#include <string>
#include <vector>

#include "tools/sound/Instruments.h"

namespace assets {

struct Note {
    /// In seconds.
    double start = 0;
    Tone tone;
    double loudness = 1;
};

/// What one instrument plays.
struct Voice {
    Instrument instrument = nullptr;
    double gain = 1;
    /// From -1 (left) to 1 (right).
    double pan = 0;
    std::vector<Note> notes;
};

struct Score {
    /// The file to make, relative to the resource folder.
    std::string output;
    bool loop = false;
    /// How much reverberation is added.
    double room = 0;
    /// The level of the loudest sample.
    double peak = 0;
    /// The written length.
    double seconds = 0;
    std::vector<Voice> voices;
};

/// The sounds of one file. Throws, naming the line, at the first mistake.
std::vector<Score> parseScores(const std::string& text);

}  // namespace assets
