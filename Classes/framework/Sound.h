// Music and sound effects, as the player's switches allow them.
#pragma once

#include <string_view>

#include "framework/StoredKey.h"

/// The switches for music (音乐) and effects (音效) in the battle's options.
inline const StoredKey<bool> MusicOn{"isOpenYinYue", true};
inline const StoredKey<bool> EffectsOn{"isOpenYinXiao", true};

/// Starts the sound of a new game: no music yet, and the thread that opens a new window for effects every 250 ms.
void checkSound();

/// Plays an effect, unless it has been played in this window already: a burst of hits makes one sound.
void playSound(std::string_view file);

/// Starts a track in a loop; the one that is playing already just goes on.
void playMusic(std::string_view file);
void pauseMusic(bool pause);

/// Full volume, and none: the music keeps running silently.
void openMusic();
void closeMusic();
