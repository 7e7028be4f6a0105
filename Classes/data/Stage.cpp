/*
 * Records a won stage in the save and reads enemy waves from table rows. A victory can raise the
 * best stars, the chapter's progress and the count of cleared chapters, but lowers none of them;
 * the experience is paid every time.
 */
#include "data/Stage.h"

#include "engine/base/Format.h"
#include "framework/Counters.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "items/Inventory.h"

namespace stage {

StoredKey<int> starsKey(int chapter, int stage) {
    return {engine::format("FB_%d_%d_star", chapter, stage)};
}

StoredKey<int> clearedKey(int chapter) {
    return {engine::format("_FB_ZJ%d_PassCeng", chapter)};
}

int recordVictory(int stars) {
    const SaveBatch batch;
    const int chapter = ChapterIndex.get();
    const StoredKey<int> best = starsKey(chapter, Index.get());
    if (best.get() < stars) best.set(stars);

    const int next = Index.get() + 1;
    // Progress is stored as the won index plus 1: winning index 3 stores 4, unless 4 or more is
    // there already.
    if (clearedKey(chapter).get() < next && next <= StageCount.get()) clearedKey(chapter).set(next);
    // Only the chapter that equals the count can raise it, so winning the last stage of an earlier
    // chapter again changes nothing.
    if (next >= StageCount.get() && getCountByKey(ChaptersCleared) == chapter) {
        setCountByKey(ChaptersCleared, chapter + 1);
    }
    addDaojuByName(item::Experience, Experience.get());
    return Experience.get();
}

EnemyWave EnemyWave::read(TableRow& row) {
    EnemyWave wave{
        .startTalk = row.text("StartTalk"), .winTalk = row.text("MyWinTalk"), .loseTalk = row.text("MyLoseTalk")};
    for (int slot = 0; slot < LineUpSize; ++slot) wave.roles[slot] = row.text(engine::format("Role%d", slot));
    return wave;
}

}  // namespace stage
