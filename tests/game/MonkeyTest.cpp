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
    /// Returns how many different screens it has seen.
    std::size_t letLoose() {
        Monkey monkey(*this, setting("TENZARI_MONKEY_SEED", 1));
        monkey.play(setting("TENZARI_MONKEY_INPUTS", 4000));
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
    enterGame();
    makePlayerRich();
    EXPECT_GE(letLoose(), 15u);
}

}  // namespace
