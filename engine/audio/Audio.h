// Background music and sound effects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Silent until a device has been opened, and when there is none; files are checked all the same.
class Audio {
public:
    Audio();
    ~Audio();

    /// False when the machine has no sound.
    bool openDevice();

    /// Plays in a loop, in place of the music before.
    void playMusic(std::string_view file);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// From 0 to 1.
    void setMusicVolume(float volume);
    void playEffect(std::string_view file);

    /// Empty while there is none.
    const std::string& getMusic() const { return music_; }
    bool isMusicPaused() const { return musicPaused_; }
    float getMusicVolume() const { return musicVolume_; }

    /// Hears of every piece of music and every effect that starts.
    void setListener(std::function<void(std::string_view file)> listener) { listener_ = std::move(listener); }

private:
    class Device;

    std::unique_ptr<Device> device_;
    std::string music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    std::function<void(std::string_view)> listener_;
};

}  // namespace engine
