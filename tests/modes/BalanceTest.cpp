// The expected team of docs/balance.md against the real tables, in the real battle.
#include <array>

#include "battle/BaseZDScene.h"
#include "battle/Damage.h"
#include "data/MoneyTree.h"
#include "data/RoleBattleString.h"
#include "data/Stage.h"
#include "framework/Table.h"
#include "modes/Campaign.h"
#include "tests/battle/LineUps.h"
#include "tests/support/GameTest.h"

namespace {

struct ExpectedTeam {
    int heroes;
    const char* stats;
};

/// At the end of each chapter, and then late in the game.
constexpr std::array<ExpectedTeam, 7> Teams{{
    {5, "4200,780,360,100"},
    {5, "4300,800,370,100"},
    {5, "8200,1550,700,210"},
    {5, "13000,2300,1050,320"},
    {5, "18500,3000,1400,420"},
    {5, "24500,3900,1850,550"},
    {5, "31000,4800,2300,680"},
}};

class Balance : public GameTest {
protected:
    static void field(const ExpectedTeam& team) {
        const char* heroes[LineUpSize][2] = {{"关羽", "青龙斩"},
                                             {"夏侯惇", "拔矢啖睛"},
                                             {"孙尚香", "连珠箭雨"},
                                             {"黄盖", "苦肉计"},
                                             {"刘备", "仁德济世"}};
        LineUp own;
        for (int slot = 0; slot < team.heroes; ++slot) {
            own.push_back(format("%s:%s:%s:%d", heroes[slot][0], team.stats, heroes[slot][1], slot == 0));
        }
        storeLineUps(own, {});
    }

    /// Lets the heroes cast by themselves until the fight is paid or lost.
    void fightOut() {
        const auto* battle = screen::findOfType<BaseZDScene>();
        for (const auto& unit : battle->getArmy(Side::Own).roles) {
            if (unit) unit->setIsAuto(true);
        }
        waitUntil([this] { return shows("获得奖励") || isShown("Button_13"); }, 900, "the result");
    }
};

/// For its own expected team, the last stage of a later chapter is meant to be a close fight.
TEST_F(Balance, AChapterFallsToTheTeamOfTheNextAndNotToThatOfTheOneBefore) {
    const auto wins = [this](const ExpectedTeam& team) {
        field(team);
        open(scene::StageBattle);
        fightOut();
        return isShown("Button_3_0");
    };
    for (int chapter = 0; chapter < std::ssize(campaign::chapters()); ++chapter) {
        SCOPED_TRACE(campaign::chapters()[chapter].name);
        campaign::enterChapter(chapter);
        const int last = campaign::chapters()[chapter].stageCount - 1;
        stage::Index.set(last);
        stage::WaveTable.set(campaign::findStage(last)->waveTable);
        // No dialogue, and no notice of a new level.
        stage::starsKey(chapter, last).set(1);
        stage::Experience.set(0);

        EXPECT_TRUE(wins(Teams.at(chapter + 1)));
        EXPECT_FALSE(chapter >= 2 && wins(Teams.at(chapter - 1)));
    }
}

/// The first chapter is won at once, but from its fifth stage on, after the tutorial, not at a blow: each enemy stands
/// a few of the plain hits of the team that ends the chapter, and fells one of its heroes only with many.
TEST_F(Balance, TheFirstChaptersOwnStagesTakeSomeBlowsAndAreStillWonAtOnce) {
    const BattleData hero = BattleData::parse(Teams.front().stats);
    const std::vector<campaign::Stage>& stages = table<campaign::Stage>(campaign::chapters().front().stageTable);
    for (int index = 4; index < std::ssize(stages); ++index) {
        for (const stage::EnemyWave& wave : table<stage::EnemyWave>(stages[index].waveTable)) {
            for (const std::string& role : wave.roles) {
                if (role.empty()) continue;
                SCOPED_TRACE(role);
                const BattleData enemy = RoleBattleString::parse(role).stats.value();
                EXPECT_GE(enemy.hp, 2 * plainHitDamage(hero.ad, enemy.dp));
                EXPECT_GE(hero.hp, 10 * plainHitDamage(enemy.ad, hero.dp));
            }
        }
    }
}

TEST_F(Balance, EachMoneyTreeFallsToItsExpectedTeam) {
    constexpr std::array TeamOfLevel{0, 2, 3, 5, 6};
    for (int level = 0; level < std::ssize(moneytree::levels()); ++level) {
        moneytree::ChosenLevel.set(level);
        field(Teams.at(TeamOfLevel.at(level)));
        open(scene::MoneyTreeBattle);
        fightOut();
        EXPECT_EQ(moneytree::LevelsBeaten.get(), level + 1);
    }
}

}  // namespace
