// Music and effects, with and without a sound device.
#include <SDL.h>

#include <cstdint>

#include "engine/audio/Audio.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A short tone as a WAV file: 16-bit mono samples after a 44-byte header.
std::string waveOf(int samples) {
    std::string file;
    const auto put = [&file](std::uint32_t value, int bytes) {
        // Least significant byte first, as WAV wants it. A sample of -8000 arrives in two's
        // complement, and its low two bytes are written as C0 E0.
        for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> 8 * i);
    };
    const auto dataSize = static_cast<std::uint32_t>(samples * 2);
    file += "RIFF";
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    put(36 + dataSize, 4);
    file += "WAVEfmt ";
    // Format 1 is PCM; then come one channel and 22050 samples a second of 2 bytes each, hence
    // 44100 bytes a second.
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    file += "data";
    put(dataSize, 4);
    for (int i = 0; i < samples; ++i) put(i % 50 < 25 ? 8000 : -8000, 2);
    return file;
}

class AudioTest : public StageTest {
protected:
    AudioTest() {
        write("good.wav", waveOf(2205));
        write("broken.wav", "RIFF, and then nothing that a decoder could use");
        audio.setListener([this](std::string_view file) { events.emplace_back(file); });
    }

    Audio& audio = director->audio();
};

TEST_F(AudioTest, WithoutADeviceTheGameIsSilentAndAMissingSoundIsReportedOnce) {
    audio.playMusic("good.wav");
    audio.playEffect("good.wav");
    // Without a device the broken file raises no fault and still reaches the listener. A missing
    // file raises one and does not reach it.
    audio.playEffect("broken.wav");
    for (int time = 0; time < 2; ++time) audio.playEffect("gone.wav");
    EXPECT_EQ(audio.getMusic(), "good.wav");
    audio.playMusic("gone.mp3");
    EXPECT_EQ(audio.getMusic(), "");
    EXPECT_THAT(events, ElementsAre("good.wav", "good.wav", "broken.wav"));
    EXPECT_THAT(std::exchange(faults, {}), ElementsAre(HasSubstr("gone.wav"), HasSubstr("gone.mp3")));
}

TEST_F(AudioTest, ADeviceDecodesWhatItPlaysAndABrokenFileIsReportedOnce) {
    // SDL picks its driver when audio is opened, so this must come first; the dummy driver needs
    // no hardware.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.openDevice());
    audio.playEffect("good.wav");
    audio.playMusic("good.wav");
    EXPECT_THAT(faults, IsEmpty());
    for (int time = 0; time < 2; ++time) audio.playEffect("broken.wav");
    audio.playMusic("broken.wav");
    // One fault for the two tries as an effect, and one for the music.
    EXPECT_THAT(std::exchange(faults, {}), ElementsAre(HasSubstr("broken.wav"), HasSubstr("broken.wav")));
}

}  // namespace
}  // namespace engine
