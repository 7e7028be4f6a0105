// The whole campaign from a new account, against the shipped tables. TENZARI_PLAYER_SEED picks other luck.
#include <array>
#include <cstdlib>
#include <iostream>

#include "engine/base/Random.h"
#include "tests/game/player/Player.h"
#include "tests/support/GameTest.h"

namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

#ifdef __SANITIZE_ADDRESS__
// With one chapter the test skips expectEverythingWorthDoing(), which runs only when there are as
// many chapters as rows in Paces.
constexpr int Chapters = 1;
#else
constexpr int Chapters = 6;
#endif
constexpr int MostDays = 25;

/// Wide enough for any luck; docs/balance.md has what is usual.
struct Pace {
    double fewestDays;
    double mostDays;
    int fewestLosses;
    int mostLosses;
};
// One row for each chapter, in order, with both ends allowed: the fourth may take 1 to 6 days and
// 2 to 12 losses.
constexpr std::array<Pace, 6> Paces{
    {{0, 0.05, 0, 0}, {0, 0.05, 0, 1}, {0, 3, 0, 8}, {1, 6, 2, 12}, {1.5, 8, 1, 12}, {1.5, 9, 1, 12}}};
constexpr int MostLossesAtOneStage = 5;

void expectAFairRoad(const Diary& diary) {
    for (int index = 0; const Diary::Chapter& chapter : diary.chapters) {
        // Raises the index after the lookup, so row 0 is reported as chapter 1. More chapters than
        // rows would make at() throw.
        const Pace& pace = Paces.at(index++);
        SCOPED_TRACE(format("chapter %d", index));
        EXPECT_THAT(chapter.days, AllOf(Ge(pace.fewestDays), Le(pace.mostDays)));
        EXPECT_THAT(chapter.losses, AllOf(Ge(pace.fewestLosses), Le(pace.mostLosses)));
        EXPECT_LE(chapter.worstRun, MostLossesAtOneStage);
    }
}

void expectEverythingWorthDoing(const Diary& diary) {
    for (const char* source : {"tower", "tree", "arena", "exploration", "events", "gifts"}) {
        EXPECT_THAT(diary.shareOf(source), AllOf(Ge(1), Le(diary.shareOf("campaign") / 2))) << source;
    }
    EXPECT_GT(diary.arena.won, diary.arena.fought / 3);
    // Both bounds together need at least 6 fights, since 3 wins may be no more than half of them.
    EXPECT_THAT(diary.moneyTrees.won, AllOf(Ge(3), Le(diary.moneyTrees.fought / 2)));

    int visits = 0;
    for (const Diary::Chapter& chapter : diary.chapters) visits += chapter.visits;
    // Integer division rounds down: 43 visits allow 10 idle ones.
    EXPECT_LE(diary.idleVisits, visits / 4);
}

using Playthrough = ColdStartTest;

TEST_F(Playthrough, TheCampaignIsNeitherAWallNorAWalkover) {
    if (const char* seed = std::getenv("TENZARI_PLAYER_SEED")) engine::seedRandom(std::atoi(seed));
    Player player(*this);
    const Diary& diary = player.play(Chapters, MostDays);
    // Printed before the checks, so that a failed run shows its diary too.
    std::cout << diary;
    // Stops here if the player did not get through the chapters asked for within MostDays.
    ASSERT_EQ(std::ssize(diary.chapters), Chapters);
    expectAFairRoad(diary);
    if (Chapters == Paces.size()) expectEverythingWorthDoing(diary);
}

}  // namespace
