// A player without a plan: taps, drags and holds at random while the server fails and the game restarts.
#pragma once

#include <map>
#include <random>
#include <string>

#include "tests/support/GameDriver.h"

/// Throws std::runtime_error as soon as the game breaks one of its promises.
class Monkey {
public:
    Monkey(GameDriver& game, std::uint32_t seed) : game_(game), dice_(seed) {}

    /// Ends with a restart, across which no hero or piece may change.
    void play(int inputs);

    /// How many inputs each scene name has had.
    const std::map<std::string, int>& visits() const { return visits_; }

private:
    int below(int range) { return static_cast<int>(dice_() % static_cast<unsigned>(range)); }
    bool oneIn(int odds) { return below(odds) == 0; }
    Vec2 anyPoint();
    Vec2 anyTarget();

    void touch();
    void typeNonsense();
    void disturb();
    void restart();
    void checkPromises();
    [[noreturn]] void complain(const std::string& what);

    GameDriver& game_;
    std::mt19937 dice_;
    std::map<std::string, int> visits_;
    /// How often each widget, known by its path, has been chosen; rare ones are preferred.
    std::map<std::string, int> taps_;
    NodeRef<> scene_;
    std::string sceneName_;
    int inputsOnScene_ = 0;
    int inputsUntilHealed_ = 0;
};
