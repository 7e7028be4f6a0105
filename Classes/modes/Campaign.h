// The campaign (fuben, FB) as its screens see it: chapters (zhangjie, ZJ), their stages (guanqia, GQ) and star chests,
// and sweeps. What they share with the battle is in data/Stage.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Stage.h"

namespace campaign {

// The columns of the chapter that was entered last.
inline const StoredKey<std::string> ChapterName{"_FB_Name"};
inline const StoredKey<std::string> ChapterImage{"_FB_Image"};
inline const StoredKey<std::string> ChapterDesc{"_FB_Desc"};
inline const StoredKey<std::string> ChapterRewards{"_FB_CouldGets"};
inline const StoredKey<std::string> ChapterRewardIcons{"_FB_GetIcons"};
inline const StoredKey<std::string> ChapterChests{"FB_Baoxiang"};
inline const StoredKey<std::string> StageTable{"_FB_SrcPath"};

struct Chapter {
    static Chapter read(TableRow& row);

    std::string title;
    std::string name;
    std::string desc;
    std::string image;
    std::string backImage;
    std::string stageTable;
    std::string chests;
    /// Common to all of its stages.
    std::string rewards;
    std::string rewardIcons;
    int stageCount = 0;
    int userLevel = 0;
    int experience = 0;
    bool isReleased = false;
};

const std::vector<Chapter>& chapters();
bool isChapterOpen(int index);
/// Makes it the chapter of the stage screens and the battle.
void enterChapter(int index);

struct Stage {
    static Stage read(TableRow& row);

    std::string title;
    std::string name;
    std::string desc;
    std::string waveTable;
    std::string enemyIcons;
    std::string rewards;
    std::string rewardIcons;
    int stamina = 0;
    int sweepPriceUnit = 0;
};

/// A stage of the entered chapter; null when its table has none of that index.
const Stage* findStage(int index);
/// The stage with its chapter's description, rewards and icons in front of its own.
Stage joinedWithChapter(Stage stage);
/// The picture of a stage's place, named by where the stage stands in the campaign: `FuBen/stage1_3.jpg` for the third
/// stage of the first chapter. Its detail shows it above its text (not the stage table's picture column, which no
/// screen shows); its battle is fought on its chapter's field.
std::string placeName(int chapter, int stage);
/// That picture, or the entered chapter's for a stage that has none.
std::string placePicture(int chapter, int stage);

struct StarChest {
    int starsNeeded = 0;
    std::string reward;
};

/// Reads "8:元宝*50,16:高级召唤令*1". An entry without a reward is left out.
std::vector<StarChest> parseChests(std::string_view text);
StoredKey<bool> chestOpenedKey(int chapter, int chest);
int starsInChapter(int chapter);

StoredKey<int> sweepsTodayKey(int chapter, int stage);
/// Forgets the chapter's sweeps, if the daily reset has asked for it.
void resetSweepsIfDue(int chapter);
/// In ingots: nothing for the free ones, and then one unit more each time.
constexpr int sweepPrice(int sweepsDone, int freeSweeps, int priceUnit) {
    return sweepsDone < freeSweeps ? 0 : priceUnit * (sweepsDone - freeSweeps + 1);
}

}  // namespace campaign
