/*
 * Checks the prepared rich account in two ways: within the test process, where makePlayerRich runs
 * against an altered chapter table, and from a save folder that a GameDriver opens and enters.
 * Both tests end in the same check of the campaign counters, which takes its expected numbers from
 * the loaded chapter table, so it holds for chapters of different length.
 */
#include <algorithm>

#include "data/Account.h"
#include "data/LineUp.h"
#include "data/Role2.h"
#include "data/RoleTool.h"
#include "engine/base/Files.h"
#include "framework/Counters.h"
#include "items/Inventory.h"
#include "modes/Campaign.h"
#include "tests/support/GameTest.h"
#include "tests/support/RichSave.h"

namespace {

/// Whether every chapter but the last is cleared, and the last one up to its last stage, which stands open.
void expectAllButTheLastStageWon() {
    const std::vector<campaign::Chapter>& chapters = campaign::chapters();
    const int last = static_cast<int>(chapters.size()) - 1;
    for (int chapter = 0; chapter <= last; ++chapter) {
        const int stages = chapters[chapter].stageCount;
        EXPECT_EQ(stage::clearedKey(chapter).get(), chapter == last ? stages - 1 : stages) << "chapter " << chapter;
        // The stage before the final one is won in every chapter, so one index serves for all:
        // with 9 stages it is index 7, and index 8 of the last chapter must have no stars.
        EXPECT_GT(stage::starsKey(chapter, stages - 2).get(), 0) << "chapter " << chapter;
    }
    EXPECT_EQ(stage::starsKey(last, chapters[last].stageCount - 1).get(), 0);
    EXPECT_EQ(getCountByKey(stage::ChaptersCleared), last);
}

using RichSave = GameTest;

TEST_F(RichSave, CountsTheStagesOfEachChapterInItsTable) {
    std::string rows = *engine::files::read("Json/FB_Set.json");
    rows = rows.substr(rows.find('[') + 1, rows.rfind(']') - rows.find('[') - 1);
    const std::string eight = "\"_FB_MaxCeng\": 8";
    ASSERT_NE(rows.find(eight), std::string::npos);
    rows.replace(rows.find(eight), eight.size(), "\"_FB_MaxCeng\": 9");
    // The first row no longer matches by now, so the search from the end finds the last chapter
    // that still has eight stages. The table needs two such rows, or replace throws.
    rows.replace(rows.rfind(eight), eight.size(), "\"_FB_MaxCeng\": 9");
    useTable("FB_Set", rows);
    // Without the altered table in force, the checks below could pass without ever meeting a
    // chapter of nine stages.
    ASSERT_EQ(campaign::chapters().front().stageCount, 9);

    makePlayerRich();
    expectAllButTheLastStageWon();
}

TEST(RichSaveFolder, OpensInTheGameWithItsNameItsPiecesWornAndOneStageLeft) {
    const TemporaryFolder folder;
    writeRichSave(folder.path(), "试玩者");

    GameDriver game(folder.path());
    game.enterGame();
    EXPECT_EQ(getDaojuCountByNmme(item::Level), 45);
    EXPECT_EQ(UserName.get(), "试玩者") << "as the server tells the game at every login";
    EXPECT_EQ(game.textOf("Button_67_0/Text_1"), "试玩者");
    for (int position = 0; position < LineUpSize; ++position) {
        const Role2* hero = RoleTool::getInstance()->getRoleByID(teamMemberKey(teammode::Campaign, position).get());
        // Fatal, because the loop below dereferences the hero.
        ASSERT_NE(hero, nullptr) << position;
        for (int slot = 0; slot < EquipSlotCount; ++slot) EXPECT_NE(hero->getEquip2(slot), nullptr) << hero->getName();
    }
    expectAllButTheLastStageWon();
    EXPECT_THAT(game.takeResourceFaults(), testing::IsEmpty());
}

}  // namespace
