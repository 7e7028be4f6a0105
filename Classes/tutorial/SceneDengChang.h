// The opening story, in which the player comes on stage (登场).
#pragma once

#include "framework/CScene.h"

/// It has two halves, each played on a scene of its own, with the opening battle between them. Quitting before the last
/// line starts it over.
class SceneDengChang : public CScene {
public:
    /// Switches to the story and plays one half.
    static void open(void (SceneDengChang::*half)());

    /// The prologue and the awakening, which end in the battle.
    void part1();
    /// 黄盖 joins, and the player sets out for the city.
    void part2();

private:
    bool init() override;
};
