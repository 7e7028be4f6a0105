// Plays the tutorial by doing nothing but what it shows.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tests/support/GameDriver.h"

class TutorialPupil {
public:
    /// Something that the game waits for.
    struct Move {
        std::string name;  ///< Tells it from the other moves of its screen.
        std::function<void()> make;
        std::optional<Vec2> pointer;
    };

    explicit TutorialPupil(GameDriver& game) : game_(game) {}

    /// Launches the game and leaves the login screen.
    void start();
    /// Plays until the last guide has paid its gift. `player` is handed each move, to make in its own manner.
    void play(const std::function<void(const Move&)>& player = [](const Move& move) { move.make(); });
    /// Fills in the rename page and sends it.
    void submitName();

private:
    bool isAtTheEnd();
    Move tapping(const std::string& name, const char* path);
    std::optional<Move> nextMove();
    std::optional<Move> ownMove();
    void chooseName();
    void savePoints();

    GameDriver& game_;
};
