// A stage (guanqia, GQ) of a campaign chapter (fuben, FB): what the campaign's screens tell its battle, its waves of
// enemies, and the progress that a victory stores.
#pragma once

#include <array>
#include <string>

#include "data/LineUp.h"
#include "framework/StoredKey.h"

class TableRow;

namespace stage {

// The chosen chapter: its index, battlefield picture, number of stages and experience for each.
inline const StoredKey<int> ChapterIndex{"_FBChooseIndex"};
inline const StoredKey<std::string> BackImage{"_FBBackImage"};
inline const StoredKey<int> StageCount{"_FB_MaxCeng"};
inline const StoredKey<int> Experience{"_GQ_EXP"};

// The chosen stage: its index in the chapter, name, table of waves, rewards as a give string and cost in stamina.
inline const StoredKey<int> Index{"_GQChooseIndex"};
inline const StoredKey<std::string> Name{"_GQ_Name", "敌方队伍"};
inline const StoredKey<std::string> WaveTable{"_GQ_SrcPath"};
inline const StoredKey<std::string> Rewards{"_GQ_CouldGets"};
inline const StoredKey<int> Stamina{"_GQ_Tili"};

/// The named counter of chapters that are cleared to their end.
inline constexpr char ChaptersCleared[] = "副本通关";

/// The best result of a stage: 1 to 3, or 0 while it has never been cleared.
StoredKey<int> starsKey(int chapter, int stage);
/// How many stages of a chapter are cleared, which is also the index of the last one that is open.
StoredKey<int> clearedKey(int chapter);

constexpr int starsFor(int unitsLost) {
    return unitsLost == 0 ? 3 : unitsLost <= 2 ? 2 : 1;
}

/// Stores a victory in the chosen stage: its stars if they are the best so far, the progress of the chapter and of the
/// campaign, and the experience, which it returns.
int recordVictory(int stars);

struct EnemyWave {
    static EnemyWave read(TableRow& row);

    std::array<std::string, LineUpSize> roles;  ///< Role battle strings.
    std::string startTalk;
    std::string winTalk;
    std::string loseTalk;
};

}  // namespace stage
