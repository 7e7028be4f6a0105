// The whole campaign from a new account, against the shipped tables. TENZARI_PLAYER_SEED picks other luck.
#include <cstdlib>
#include <iostream>

#include "engine/base/Random.h"
#include "tests/game/player/Player.h"
#include "tests/support/GameTest.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr int Chapters = 1;
#else
constexpr int Chapters = 6;
#endif
constexpr int MostDays = 25;

using Playthrough = ColdStartTest;

TEST_F(Playthrough, TheCampaignIsNeitherAWallNorAWalkover) {
    if (const char* seed = std::getenv("TENZARI_PLAYER_SEED")) engine::seedRandom(std::atoi(seed));
    Player player(*this);
    const Diary& diary = player.play(Chapters, MostDays);
    std::cout << diary;
    ASSERT_EQ(std::ssize(diary.chapters), Chapters);
}

}  // namespace
