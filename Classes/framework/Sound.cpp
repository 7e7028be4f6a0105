/*
 * Passes music and effects to the engine's audio as far as the stored switches allow. A background
 * thread empties the list of recent effects at intervals, and playSound plays only what isn't on
 * that list, both under one mutex. For music the last track's name is kept, so that asking for it
 * again resumes it.
 */
#include "framework/Sound.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"

namespace {

constexpr std::chrono::milliseconds RepeatWindow{250};
constexpr float MusicVolume = 0.4f;

// Two further switches, which only a stored file can turn off.
const StoredKey<bool> EffectsAllowed{"sound", true};
const StoredKey<bool> MusicAllowed{"music", true};

std::string lastMusic;
std::mutex soundMutex;
std::vector<std::string> soundNameList;  ///< The effects of this window; guarded by `soundMutex`.
std::jthread soundThread;                ///< After what it uses, so that it ends before they do.

engine::Audio& audio() {
    return engine::Director::get().audio();
}

void openWindows(const std::stop_token& stop) {
    std::condition_variable_any stopped;
    std::unique_lock lock(soundMutex);
    do {
        // The wait gives up the lock, so playSound can run meanwhile. A timeout starts the next
        // window; a stop request wakes the thread early and ends the loop.
        soundNameList.clear();
    } while (!stopped.wait_for(lock, stop, RepeatWindow, [&stop] { return stop.stop_requested(); }));
}

}  // namespace

void checkSound() {
    lastMusic.clear();
    // Assigning over a running thread asks it to stop and joins it, so repeated calls don't pile
    // up threads.
    soundThread = std::jthread(openWindows);
}

void playSound(std::string_view file) {
    if (!EffectsOn.get() || !EffectsAllowed.get()) return;
    const std::lock_guard lock(soundMutex);
    // Windows run by the clock, not from each sound: one played at 10 ms is dropped at 100 ms, yet
    // one played at 240 ms may sound again at 260 ms.
    if (std::find(soundNameList.begin(), soundNameList.end(), file) != soundNameList.end()) return;
    soundNameList.emplace_back(file);
    audio().playEffect(file);
}

void playMusic(std::string_view file) {
    if (!MusicOn.get()) return;
    // Set ahead of the check for a repeat, so a resumed track also returns to this volume after
    // openMusic or closeMusic.
    audio().setMusicVolume(MusicVolume);
    if (file == lastMusic) return audio().resumeMusic();
    lastMusic = file;
    if (MusicAllowed.get()) audio().playMusic(file);
}

void pauseMusic(bool pause) {
    pause ? audio().pauseMusic() : audio().resumeMusic();
}

void openMusic() {
    audio().setMusicVolume(1);
}

void closeMusic() {
    audio().setMusicVolume(0);
}
