// A plain battle that keeps a record of itself, for tests and benchmarks.
#pragma once

#include <string>
#include <vector>

#include "battle/BaseZDScene.h"

class WatchedBattle : public BaseZDScene {
public:
    /// Starts a battle between the stored line-ups, in place of the running scene.
    static WatchedBattle* start(bool automatic = false) {
        const auto battle = create<WatchedBattle>(automatic);
        Director::get().replaceScene(battle);
        return battle.get();
    }

    explicit WatchedBattle(bool automatic) : automatic_(automatic) {}

    using BaseZDScene::setMyHunCount;

    std::vector<std::string> turns;  ///< The name of each unit whose turn came.
    std::vector<bool> results;       ///< One for each time that the battle ended.

private:
    void initRole(BBRole* unit) override {
        BaseZDScene::initRole(unit);
        if (automatic_) unit->setIsAuto(true);
    }
    void createAction(BBRole* unit) override {
        turns.push_back(unit->getRoleName());
        BaseZDScene::createAction(unit);
    }
    Node* gameWin(bool win) override {
        results.push_back(win);
        return BaseZDScene::gameWin(win);
    }

    bool automatic_;
};
