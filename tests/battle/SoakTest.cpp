// Seeded random battles under a restless finger. TENZARI_SOAK sets how many each of the four cases fights.
#include <cstdlib>
#include <random>
#include <utility>

#include "battle/BattleSpeed.h"
#include "battle/RoleHeadInfo.h"
#include "data/SkillTool.h"
#include "engine/base/Random.h"
#include "framework/Counters.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "tests/battle/LineUps.h"
#include "tests/battle/WatchedBattle.h"
#include "tests/support/GameTest.h"

namespace {

// Fights seeded battles while meddle plays the player's part; the parameter only chooses which
// seeds a case takes.
class SoakTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    // Both ends are included: between(1, 3) adds 0, 1 or 2 to 1. High must not be below low, since
    // a span of 0 would divide by zero.
    int between(int low, int high) { return low + static_cast<int>(dice_() % (high - low + 1)); }
    bool oneIn(int chances) { return between(1, chances) == 1; }

    /// Any hero with any skill. No heal outweighs the attacks for ever, since attack is high beside hit points.
    LineUp randomSide() {
        std::vector<const Daoju*> heroes = DaojuTool::getInstance()->getAllDaojus();
        std::erase_if(heroes, [](const Daoju* item) { return !item->as<Daoju_Role>(); });
        const std::vector<HeloSkill>& skills = SkillTool::getInstance()->getAllSkill();
        // A place that the loop skips keeps its empty string, so a side may hold fewer units than
        // places.
        LineUp side(LineUpSize);
        for (std::string& unit : side) {
            if (oneIn(4)) continue;
            const std::string& hero = heroes[dice_() % heroes.size()]->getName();
            // The two arms differ in type, so the choice makes a temporary string, and the
            // reference keeps it alive to the end of the pass.
            const std::string& skill = oneIn(8) ? "" : skills[dice_() % skills.size()].getSkillName();
            // Braces evaluate their elements from left to right, so a seed deals the same stats
            // under any compiler.
            const std::array stats{oneIn(30) ? 0 : between(1, 3000), between(400, 900), between(0, 250),
                                   between(0, 600)};
            unit = format("%s:%d,%d,%d,%d:%s:%d", hero.c_str(), stats[0], stats[1], stats[2], stats[3], skill.c_str(),
                          oneIn(6));
        }
        return side;
    }

    // Runs once before each frame. Some dice are rolled only when a unit is there, so the sequence
    // of rolls depends on how the battle goes.
    void meddle(WatchedBattle& battle) {
        BBRole* unit = battle.getRole(Side::Own, between(0, LineUpSize - 1));
        if (unit && oneIn(8) && unit->getInfoHead()->getSkillButton()->isShown()) {
            tapAt(unit->getInfoHead()->getWorldBounds().center());
        }
        if (unit && oneIn(400)) battle.doRoleHelloSkill(unit);
        if (oneIn(300)) {
            AddSpeed.set(between(1, 5));
            applyBattleSpeed();
        }
        // A pause lasts about 5 frames on average, while a running battle is paused about once in
        // 500.
        if (Director::get().isPaused() ? oneIn(5) : oneIn(500)) {
            Director::get().isPaused() ? Director::get().resume() : Director::get().pause();
        }
        if (oneIn(20'000)) battle.setGameWin(false);
    }

    std::mt19937 dice_;
};

TEST_P(SoakTest, EveryBattleEndsExactlyOnce) {
    const char* wanted = std::getenv("TENZARI_SOAK");
    const int battles = wanted ? std::atoi(wanted) : 60;
    for (int i = 0; i < battles; ++i) {
        // Case 2 takes 2,000,000 for its first battle and 2,000,007 for its eighth, so cases share
        // no seed below a million battles each.
        const auto seed = static_cast<std::uint32_t>(GetParam() * 1'000'000 + i);
        dice_.seed(seed);
        // The test's dice and the engine's generator are separate, and both must start from the
        // seed for a battle to be repeated.
        engine::seedRandom(seed);
        AddSpeed.set(between(1, 5));
        // Drawn in a statement of its own, because two calls among one call's arguments could run
        // in either order and swap the sides.
        const LineUp own = randomSide();
        storeLineUps(own, randomSide());
        WatchedBattle& battle = *WatchedBattle::start(oneIn(4));

        int lastTurn = battle.getTurnCount();
        for (int frame = 0, stalled = 0; battle.results.empty(); ++frame, ++stalled) {
            meddle(battle);
            step();
            if (std::exchange(lastTurn, battle.getTurnCount()) != lastTurn) stalled = 0;
            ASSERT_LT(stalled, 5'000) << "no turn ends in battle " << seed;
            ASSERT_LT(frame, 200'000) << "battle " << seed << " does not end";
        }
        // The battle may have ended during a pause, which would otherwise last into the wait and
        // the next battle.
        Director::get().resume();
        // Leaves time for a second ending to be recorded, which the count below would then show.
        wait(4);
        ASSERT_EQ(battle.results.size(), 1u) << "battle " << seed;
    }
    EXPECT_EQ(getCountByKey("战斗胜利") + getCountByKey("战斗失败"), battles);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, testing::Range(0, 4));

}  // namespace
