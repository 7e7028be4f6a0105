// The notation, and measurements of the built sounds as the game's audio library decodes them.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/assets/Files.h"
#include "tools/sound/Score.h"

namespace assets {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// At tempo 60 a beat lasts one second. The dotted 1 takes 1.5, the bracketed 2 takes 0.5, and the
// chord 1+3 is held by the dash for 2, which fills the bar at 4. The phrase takes one beat: half
// for the low 5, a quarter for the high 1 and a quarter of rest. Played twice it ends at 6.
TEST(Score, ReadsPitchAndRhythm) {
    const std::vector<Score> scores = parseScores(
        "set tempo=60 key=A4\n"
        "let turn [5, [1' 0]]  # a comment\n"
        "sound a.wav; zither 1. [2] 1+3 - | $turn*2");
    ASSERT_EQ(scores.size(), 1U);
    EXPECT_EQ(scores[0].seconds, 6);

    // Start, length and frequency of each note. A chord gives two notes with the same start, and a
    // rest gives none but still takes its time, so the second turn starts at 5.
    const std::vector<std::vector<double>> expected = {{0, 1.5, 440}, {1.5, 0.5, 494}, {2, 2, 440},
                                                       {2, 2, 554},   {4, 0.5, 330},   {4.5, 0.25, 880},
                                                       {5, 0.5, 330}, {5.5, 0.25, 880}};
    std::vector<std::vector<double>> played;
    for (const Note& note : scores[0].voices.at(0).notes) {
        // Pitches are rounded to whole hertz, as 493.88 becomes 494. Starts and lengths are
        // multiples of a quarter, which a double holds exactly, so they can be compared with ==.
        played.push_back({note.start, note.tone.seconds, std::round(note.tone.frequency)});
    }
    EXPECT_EQ(played, expected);
}

TEST(Score, NamesTheLineOfAMistake) {
    const std::vector<std::pair<std::string, std::string>> mistakes = {
        {"kazoo 1", "no instrument kazoo"},          {"flute 1 8", "8 is no note"},
        {"flute 1 2 3 5 | 1 2 3 |", "inside bar 2"}, {"flute $tune", "no phrase $tune"},
        {"flute volume=2 1", "no setting volume"},   {"flute 1 2; drum 1", "differ in length"},
    };
    for (const auto& mistake : mistakes) {
        EXPECT_THAT([&] { parseScores("sound a.mp3 loop=1\n" + mistake.first); },
                    ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr("line 2"), HasSubstr(mistake.second))));
    }
}

/// Left and right samples in turn.
Samples decode(const std::string& name) {
    const std::string path = std::filesystem::path(SOUND_FOLDER) / name;
    // Mix_LoadWAV converts to the format of the opened device, so the device must be open already,
    // and with float samples, for the cast below to hold.
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(path.c_str()), Mix_FreeChunk);
    if (!chunk) throw std::runtime_error(Mix_GetError());
    const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
    // alen counts bytes, hence the division.
    return {samples, samples + chunk->alen / sizeof(float)};
}

// Measures the distance from zero on either side; an empty span gives 0.
float peakOf(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Cuts to whole frames before doubling for the two channels, so the result is even and a slice
// that starts at a multiple of it starts with a left sample.
constexpr std::size_t samplesIn(double seconds) {
    return 2 * static_cast<std::size_t>(seconds * SampleRate);
}

// The length may differ from the score by one stereo frame at most. The seam is where the last
// frame meets the first, so the left sample at 0 is compared with the one at size - 2, and the
// right one at 1 with size - 1.
void expectSeamlessLoop(std::span<const float> sound, double seconds) {
    EXPECT_NEAR(static_cast<double>(sound.size()), 2 * seconds * SampleRate, 2) << "padding would break the beat";
    EXPECT_GT(peakOf(sound.first(samplesIn(0.005))), 0.005) << "a gap after the seam";
    EXPECT_GT(peakOf(sound.last(samplesIn(0.005))), 0.005) << "a gap before the seam";
    EXPECT_NEAR(sound[0], sound[sound.size() - 2], 0.04) << "a click at the seam";
    EXPECT_NEAR(sound[1], sound[sound.size() - 1], 0.04) << "a click at the seam";
    // Goes through whole half seconds; a shorter rest at the end is left to the check of the last
    // 5 ms. A failed ASSERT leaves only this function, so the test goes on with the next sound.
    for (std::size_t start = 0; start + samplesIn(0.5) <= sound.size(); start += samplesIn(0.5)) {
        ASSERT_GT(peakOf(sound.subspan(start, samplesIn(0.5))), 0.02) << "silence at " << start / samplesIn(1) << " s";
    }
}

void expectPromptAndShort(std::span<const float> sound) {
    // The limit by size keeps first() valid for a sound shorter than 80 ms.
    EXPECT_GT(peakOf(sound.first(std::min(sound.size(), samplesIn(0.08)))), 0.03) << "starts late";
    // Eight samples are the last four stereo frames.
    EXPECT_LT(peakOf(sound.last(8)), 0.005) << "ends with a click";
    EXPECT_LT(sound.size(), samplesIn(7));
}

TEST(Sounds, AreAudibleNeverClipAndLoopCleanly) {
    // The driver is chosen before the device opens, so the test runs on a machine without a sound
    // card.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The 0 before the closing bracket allows no change of format, so SDL converts if the device
    // differs and decode can count on stereo floats at SampleRate.
    ASSERT_EQ(Mix_OpenAudioDevice(SampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0), 0) << Mix_GetError();
    int loops = 0;
    for (const std::filesystem::path& file : filesBelow(SCORE_FOLDER)) {
        // The scores are parsed again here because they tell which file to decode, whether it
        // loops and how long it should last.
        for (const Score& score : parseScores(readFile(file))) {
            SCOPED_TRACE(score.output);
            const Samples sound = decode(score.output);
            EXPECT_THAT(peakOf(sound), testing::AllOf(testing::Gt(0.25), testing::Lt(0.97)));
            if (score.loop) {
                expectSeamlessLoop(sound, score.seconds);
                ++loops;
            } else {
                expectPromptAndShort(sound);
            }
        }
    }
    // Without this the test would also pass if no score were found or none were marked as a loop.
    EXPECT_GT(loops, 0);
    Mix_CloseAudio();
}

}  // namespace
}  // namespace assets
