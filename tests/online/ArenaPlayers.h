// Players who are ready for the arena, and the steps of a fight there.
#pragma once

#include <string>

#include "data/Account.h"
#include "data/DailyReset.h"
#include "data/LineUp.h"
#include "data/Role2.h"
#include "data/UserData.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"

class ArenaPlayers : public GameTest {
protected:
    /// Level 10, with three tokens and these heroes in the arena team, the first as its strategist. An empty name
    /// leaves a gap.
    static void joinArena(const std::vector<std::string>& heroes, int quality) {
        setDaojuByName(item::Level, 10);
        setDaojuByName(item::ChallengeToken, 3);
        DailyGiftDue.set(false);
        for (int slot = 0; slot < std::ssize(heroes); ++slot) {
            if (heroes[slot].empty()) continue;
            teamMemberKey(teammode::Arena, slot).set(doGetRole(heroes[slot], quality)->getObjectID());
        }
        teamStrategistKey(teammode::Arena).set(teamMemberKey(teammode::Arena, 0).get());
    }

    void findOpponent() {
        tapText("匹配对手");
        wait(1);
    }

    void awaitResult() {
        waitForText("返回主城", 240);
        wait(1.5f);
    }

    static int owned(const char* name) { return getDaojuCountByNmme(name); }
};
