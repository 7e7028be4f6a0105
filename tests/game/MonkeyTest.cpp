// Random play. For a long run, set TENZARI_MONKEY_INPUTS, and TENZARI_MONKEY_SEED for another course.
#include <cstdlib>
#include <iostream>

#include "tests/game/Monkey.h"
#include "tests/support/GameTest.h"
#include "tests/support/RichSave.h"

namespace {

int setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

class MonkeyTest : public ColdStartTest {
protected:
    /// Plays in sittings, with `prepare` before each. Returns how many different screens it has seen.
    std::size_t letLoose(const std::function<void()>& prepare = [] {}) {
        constexpr int Sitting = 2500;
        Monkey monkey(*this, setting("TENZARI_MONKEY_SEED", 1));
        for (int left = setting("TENZARI_MONKEY_INPUTS", 2 * Sitting); left > 0; left -= Sitting) {
            prepare();
            monkey.play(Sitting);
        }
        for (const auto& [sceneName, inputs] : monkey.visits()) std::cout << sceneName << ' ' << inputs << "; ";
        std::cout << '\n';
        return monkey.visits().size();
    }
};

TEST_F(MonkeyTest, ANewPlayerBreaksNothing) {
    launch();
    EXPECT_GE(letLoose(), 10u);
}

TEST_F(MonkeyTest, ARichPlayerBreaksNothing) {
    // A new device each time, since the monkey soon finds the button for a new game.
    int device = 0;
    const auto becomeRich = [&] {
        enterGame(std::to_string(++device));
        makePlayerRich();
    };
    EXPECT_GE(letLoose(becomeRich), 15u);
}

}  // namespace
