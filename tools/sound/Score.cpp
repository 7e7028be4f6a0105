/*
 * Turns the text of a score file into scores in a single pass. Each line loses its `#` comment and
 * is split at `;` into statements, and one ScoreReader carries settings, phrases and the current
 * sound from statement to statement, so a definition must come before its use. For each voice a
 * fresh VoiceReader walks through the expanded words and keeps a running position in beats, from
 * which the start and length of the notes follow in seconds. Mistakes are thrown wherever they are
 * found and get their line number in parseScores.
 */
#include "tools/sound/Score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace assets {
namespace {

using Words = std::vector<std::string>;
using Settings = std::map<std::string, double>;

constexpr double BeatsInBar = 4;
constexpr std::array<int, 7> MajorScale = {0, 2, 4, 5, 7, 9, 11};

// Brackets are words of their own even without spaces, so `[1 2]` gives `[`, `1`, `2` and `]`. A
// blank statement gives no words.
Words wordsOf(const std::string& statement) {
    static const std::regex word(R"([\[\]]|[^\s\[\]]+)");
    return {std::sregex_token_iterator(statement.begin(), statement.end(), word), std::sregex_token_iterator()};
}

/// Semitones above the A of 440 Hz, of a name such as `D4`.
double semitonesOf(const std::string& key) {
    // The scale doubles as the distances of C to B above C, and A lies 9 above C. So `D4` gives 2
    // - 9 + 0 = -7 and `A4` gives 0. There is room for one octave digit and none for sharps or
    // flats.
    const std::size_t degree = std::string_view("CDEFGAB").find(key[0]);
    if (key.size() != 2 || degree == std::string_view::npos) throw std::runtime_error(key + " is no key");
    return MajorScale[degree] - 9 + 12 * (std::stoi(key.substr(1)) - 4);
}

/// Moves the words of the form `name=value` into `settings`, and returns the others.
Words takeSettings(const Words& words, Settings& settings) {
    Words others;
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            others.push_back(word);
            continue;
        }
        const std::string name = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        // Only names already in the map are accepted, so a new setting needs a default in
        // `fileSettings_`.
        if (!settings.contains(name)) throw std::runtime_error("there is no setting " + name);
        settings[name] = name == "key" ? semitonesOf(value) : std::stod(value);
    }
    return others;
}

/// Turns the words of one voice into notes.
class VoiceReader {
public:
    // The tempo counts beats per minute: 120 makes a beat last 0.5 s. Each octave shifts the tonic
    // by 12 semitones.
    explicit VoiceReader(const Settings& settings)
        : beatSeconds_(60 / settings.at("tempo")), tonic_(settings.at("key") + 12 * settings.at("octave")) {}

    // Brackets halve the step and can be nested: `1 [2 3] 4` lasts 1 + 0.5 + 0.5 + 1 = 3 beats. A
    // dash holds the last chord for one more step; after a rest it only prolongs the silence.
    void read(const std::string& word) {
        if (word == "[") {
            step_ /= 2;
        } else if (word == "]") {
            step_ *= 2;
        } else if (word == "|") {
            // The exact comparison works because steps are powers of two, dotted or not, which a
            // double adds up without rounding. Thirds of a beat would break this and the test for
            // loudness.
            if (std::fmod(beat_, BeatsInBar) == 0) return;
            throw std::runtime_error("a bar line falls inside bar " +
                                     std::to_string(1 + static_cast<int>(beat_ / BeatsInBar)));
        } else if (word == "-") {
            for (std::size_t i = held_; i < notes_.size(); ++i) notes_[i].tone.seconds += step_ * beatSeconds_;
            beat_ += step_;
        } else {
            readChord(word);
        }
    }

    double seconds() const { return beat_ * beatSeconds_; }
    const std::vector<Note>& notes() const { return notes_; }

private:
    // A chord such as `1+3+5'` adds one note per digit, all starting at the same time because
    // `beat_` moves on only after the loop. A rest, `0`, matches no branch of the loop, so it adds
    // no note but still takes its time.
    void readChord(const std::string& word) {
        static const std::regex chord(R"((0|[1-7][',]*(?:\+[1-7][',]*)*)([.~>]*))");
        std::smatch match;
        if (!std::regex_match(word, match, chord)) throw std::runtime_error(word + " is no note");
        const auto marked = [&](char mark) { return match.str(2).find(mark) != std::string::npos; };
        const double beats = step_ * (marked('.') ? 1.5 : 1);
        // Notes between the beats are a little lighter, as a player would have them.
        const double loudness = marked('>') ? 1.45 : std::fmod(beat_, 1) == 0 ? 1 : 0.8;

        held_ = notes_.size();
        for (const char sign : match.str(1)) {
            if (sign == '\'' || sign == ',') {
                // The pattern allows these marks only after a digit, so there is a note to change.
                // In C4 the tonic is -9, so `5` is -2 semitones or about 392 Hz, and `5'` is 784
                // Hz.
                notes_.back().tone.frequency *= sign == ',' ? 0.5 : 2;
            } else if (sign >= '1' && sign <= '7') {
                const double semitones = tonic_ + MajorScale[static_cast<std::size_t>(sign - '1')];
                const Tone tone{440 * std::exp2(semitones / 12), beats * beatSeconds_, marked('~')};
                notes_.push_back({seconds(), tone, loudness});
            }
        }
        beat_ += beats;
    }

    double beatSeconds_;
    double tonic_;
    double beat_ = 0;
    double step_ = 1;
    std::vector<Note> notes_;
    /// The first of the notes that a dash would lengthen.
    std::size_t held_ = 0;
};

// Settings are copied downwards, from file to sound to voice, so a change on one level never
// reaches back up or across to a neighbour. A `set` therefore affects only the sounds begun after
// it.
class ScoreReader {
public:
    void read(Words words) {
        if (words.empty()) return;
        const std::string command = words.front();
        words.erase(words.begin());
        if (command == "set") {
            takeSettings(words, fileSettings_);
        } else if (command == "let" && !words.empty()) {
            // Phrases are stored already expanded. They can use only phrases defined earlier,
            // cannot recurse without end, and keep their content if one of those is redefined
            // later.
            phrases_[words.front()] = expand({words.begin() + 1, words.end()});
        } else if (command == "sound") {
            beginSound(words);
        } else {
            addVoice(command, words);
        }
    }

    const std::vector<Score>& scores() const { return scores_; }

private:
    /// Replaces `$name` by its phrase, and repeats what ends in `*count`.
    Words expand(const Words& words) const {
        Words out;
        for (const std::string& word : words) {
            const std::size_t star = word.find('*');
            Words once{word.substr(0, star)};
            if (word[0] == '$') {
                const auto phrase = phrases_.find(once.front().substr(1));
                if (phrase == phrases_.end()) throw std::runtime_error("there is no phrase " + word);
                once = phrase->second;
            }
            const int count = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
            for (int i = 0; i < count; ++i) out.insert(out.end(), once.begin(), once.end());
        }
        return out;
    }

    void beginSound(const Words& words) {
        soundSettings_ = fileSettings_;
        const Words names = takeSettings(words, soundSettings_);
        if (names.size() != 1) throw std::runtime_error("a sound has one name");
        scores_.push_back(
            {names.front(), soundSettings_["loop"] != 0, soundSettings_["room"], soundSettings_["peak"], 0, {}});
    }

    void addVoice(const std::string& name, const Words& words) {
        const Instrument instrument = findInstrument(name);
        if (!instrument) throw std::runtime_error("there is no instrument " + name);
        if (scores_.empty()) throw std::runtime_error("a voice comes before any sound");

        Settings settings = soundSettings_;
        // Settings are taken out before the phrases are expanded, so they must stand in the
        // voice's own statement. Inside a phrase, `gain=2` would be read as a note and rejected.
        const Words notation = expand(takeSettings(words, settings));
        VoiceReader reader(settings);
        for (const std::string& word : notation) reader.read(word);

        Score& score = scores_.back();
        // Voices of a loop must fill the same length, or they would drift against its end. The
        // first voice sets that length; in other sounds the longest voice does.
        if (score.loop && !score.voices.empty() && reader.seconds() != score.seconds) {
            throw std::runtime_error("the voices of a loop differ in length");
        }
        score.seconds = std::max(score.seconds, reader.seconds());
        score.voices.push_back({instrument, settings["gain"], settings["pan"], reader.notes()});
    }

    Settings fileSettings_ = {
        {"tempo", 120}, {"key", semitonesOf("C4")}, {"octave", 0}, {"gain", 1}, {"pan", 0}, {"loop", 0}, {"room", 0.2},
        {"peak", 0.8}};
    // Filled by beginSound. The check for an empty `scores_` in addVoice keeps it from being used
    // earlier.
    Settings soundSettings_;
    std::map<std::string, Words> phrases_;
    std::vector<Score> scores_;
};

}  // namespace

std::vector<Score> parseScores(const std::string& text) {
    ScoreReader reader;
    std::istringstream lines(text);
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        std::istringstream statements(line.substr(0, line.find('#')));
        try {
            for (std::string statement; std::getline(statements, statement, ';');) reader.read(wordsOf(statement));
        } catch (const std::exception& error) {
            // Also catches what the standard library throws, such as std::stod on a value that is
            // no number.
            throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
        }
    }
    return reader.scores();
}

}  // namespace assets
