/*
 * Reads chapters and stages from their tables and keeps the columns of the entered chapter in
 * stored keys. `enterChapter` has to run before `findStage`, `joinedWithChapter` and
 * `placePicture`, which take the table name, the texts and the picture from those keys and not
 * from an argument. Opened chests and sweep counts are stored under chapter, stage and chest
 * positions counted from 0, so moving rows in a table would attach them to something else.
 */
#include "modes/Campaign.h"

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "framework/Counters.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "framework/Text.h"

namespace campaign {
namespace {

// The comma is set only between two texts that are not empty, so that splitting the result at ","
// later gives no empty entry.
std::string joined(const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? first + second : first + "," + second;
}

}  // namespace

Chapter Chapter::read(TableRow& row) {
    return {.title = row.text("_FB_Title"),
            .name = row.text("_FB_Name"),
            .desc = row.text("_FB_Desc"),
            .image = row.text("_FB_Image"),
            .backImage = row.text("_FBBackImage"),
            .stageTable = row.text("_FB_SrcPath"),
            .chests = row.text("FB_Baoxiang"),
            .rewards = row.text("_FB_CouldGets"),
            .rewardIcons = row.text("_FB_GetIcons"),
            .stageCount = row.integer("_FB_MaxCeng"),
            .userLevel = row.integer("FB_UserLevel"),
            .experience = row.integer("_FB_EXP"),
            .isReleased = row.text("_FB_Staus") == "开启"};
}

const std::vector<Chapter>& chapters() {
    return table<Chapter>("FB_Set");
}

// The index doubles as the number of chapters to clear first: chapter 0 needs none, chapter 2
// needs two. An index outside the table throws, because of `at`.
bool isChapterOpen(int index) {
    const Chapter& chapter = chapters().at(index);
    return chapter.isReleased && getUserLevel() >= chapter.userLevel && getCountByKey(stage::ChaptersCleared) >= index;
}

// Does not ask whether the chapter is open; that is left to the caller. The keys describe one
// chapter between them, so a new one that the stage screens need must be set here too, or it keeps
// the value of the chapter before.
void enterChapter(int index) {
    const SaveBatch together;
    const Chapter& chapter = chapters().at(index);
    stage::ChapterIndex.set(index);
    stage::BackImage.set(chapter.backImage);
    stage::StageCount.set(chapter.stageCount);
    stage::Experience.set(chapter.experience);
    ChapterName.set(chapter.name);
    ChapterImage.set(chapter.image);
    ChapterDesc.set(chapter.desc);
    ChapterRewards.set(chapter.rewards);
    ChapterRewardIcons.set(chapter.rewardIcons);
    ChapterChests.set(chapter.chests);
    StageTable.set(chapter.stageTable);
}

Stage Stage::read(TableRow& row) {
    return {.title = row.text("_GQ_Title"),
            .name = row.text("_GQ_Name"),
            .desc = row.text("_GQ_Desc"),
            .waveTable = row.text("_GQ_SrcPath"),
            .enemyIcons = row.text("_GQ_Enemy"),
            .rewards = row.text("_GQ_CouldGets"),
            .rewardIcons = row.text("_GQ_GetIcons"),
            .stamina = row.integer("_GQ_Tili"),
            .sweepPriceUnit = row.integer("_GQ_GMSD_COST")};
}

// Null also when no stage table has been stored yet. The chapter's stage count comes from another
// table and may be larger than this one, so callers have to check the result.
const Stage* findStage(int index) {
    if (StageTable.get().empty()) return nullptr;
    const std::vector<Stage>& stages = table<Stage>(StageTable.get());
    return index >= 0 && index < std::ssize(stages) ? &stages[index] : nullptr;
}

std::string placeName(int chapter, int stage) {
    return engine::format("FuBen/stage%d_%d.jpg", chapter + 1, stage + 1);
}

std::string placePicture(int chapter, int stage) {
    std::string place = placeName(chapter, stage);
    return engine::files::exists(place) ? place : ChapterImage.get();
}

// Works on its own copy, so the row in the table stays as it was read.
Stage joinedWithChapter(Stage stage) {
    stage.desc = joined(ChapterDesc.get(), stage.desc);
    stage.rewards = joined(ChapterRewards.get(), stage.rewards);
    stage.rewardIcons = joined(ChapterRewardIcons.get(), stage.rewardIcons);
    return stage;
}

std::vector<StarChest> parseChests(std::string_view text) {
    std::vector<StarChest> chests;
    for (const std::string& entry : splitByString(text, ",")) {
        const std::vector<std::string> pieces = splitByString(entry, ":");
        // "8" and "8:" are both dropped. Positions in the result count only the entries that are
        // kept.
        if (pieces.size() > 1 && !pieces[1].empty()) chests.push_back({getInt(pieces[0]), pieces[1]});
    }
    return chests;
}

StoredKey<bool> chestOpenedKey(int chapter, int chest) {
    return {engine::format("FB_BaoXiangOPEN_%d_%d", chapter, chest)};
}

int starsInChapter(int chapter) {
    int stars = 0;
    for (int index = 0; index < stage::clearedKey(chapter).get(); ++index)
        stars += stage::starsKey(chapter, index).get();
    return stars;
}

StoredKey<int> sweepsTodayKey(int chapter, int stage) {
    return {engine::format("FB%d_GQ%d_SDCount", chapter, stage)};
}

void resetSweepsIfDue(int chapter) {
    constexpr int Due = -1;
    // A key that was never stored counts as due, just like a stored -1. Setting it to 0 below
    // keeps later calls from clearing the counts again.
    if (chapterRefreshKey(chapter).getOr(Due) != Due) return;
    const SaveBatch together;
    chapterRefreshKey(chapter).set(0);
    for (int index = 0; index < stage::clearedKey(chapter).get(); ++index) sweepsTodayKey(chapter, index).set(0);
}

}  // namespace campaign
