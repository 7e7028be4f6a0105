/*
 * Plays one looping piece of music and overlapping effects through SDL_mixer, and keeps the
 * music's name, pause and volume whether or not a device is open. Both play calls first resolve
 * the file and report a missing one, then tell the listener, and only then touch the mixer, so a
 * silent run still notices missing files.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/StringMap.h"

namespace engine {
namespace {

struct MixerDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

std::optional<std::filesystem::path> findSound(std::string_view file) {
    std::optional<std::filesystem::path> path = files::find(file);
    if (!path) reportResourceFault(file, "no such sound");
    return path;
}

}  // namespace

/// An open mixer and the sounds loaded into it.
class Audio::Device {
public:
    // Members would be destroyed only after this body, so the sounds are freed by hand while the
    // mixer is still open.
    ~Device() {
        music.reset();
        effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<Mix_Music, MixerDeleter> music;
    StringMap<std::unique_ptr<Mix_Chunk, MixerDeleter>> effects;
};

Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::openDevice() {
    constexpr int SampleRate = 44100;
    constexpr int BufferSamples = 1024;
    constexpr int Voices = 16;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, 2, BufferSamples) != 0) {
        logWarning("playing without sound: %s", SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(Voices);
    device_ = std::make_unique<Device>();
    // Carries over a volume that was set while no device was open.
    setMusicVolume(musicVolume_);
    return true;
}

void Audio::playMusic(std::string_view file) {
    // Comes before the lookup, so a missing file leaves silence and not the old music.
    stopMusic();
    const auto path = findSound(file);
    if (!path) return;
    music_ = file;
    if (listener_) listener_(file);
    if (!device_) return;
    device_->music.reset(Mix_LoadMUS(path->c_str()));
    if (!device_->music || Mix_PlayMusic(device_->music.get(), -1) != 0) reportResourceFault(file, Mix_GetError());
}

void Audio::stopMusic() {
    music_.clear();
    musicPaused_ = false;
    if (device_) device_->music.reset();
}

void Audio::pauseMusic() {
    musicPaused_ = true;
    if (device_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    musicPaused_ = false;
    if (device_) Mix_ResumeMusic();
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = volume;
    // 0.5 becomes 64 of the mixer's 128 steps.
    if (device_) Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME));
}

void Audio::playEffect(std::string_view file) {
    const auto path = findSound(file);
    if (!path) return;
    if (listener_) listener_(file);
    if (!device_) return;
    // Keyed by the resolved path, so a name that other search paths lead elsewhere gets its own
    // chunk.
    const auto& chunk = findOrAdd(device_->effects, path->native(), [&] {
        std::unique_ptr<Mix_Chunk, MixerDeleter> loaded(Mix_LoadWAV(path->c_str()));
        if (!loaded) reportResourceFault(file, Mix_GetError());
        return loaded;
    });
    // -1 takes any free channel; while all 16 are busy, a further effect is not heard.
    if (chunk) Mix_PlayChannel(-1, chunk.get(), 0);
}

}  // namespace engine
