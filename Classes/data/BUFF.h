// A buff or state effect.
#pragma once

#include <string>

class TableRow;

/// A row of the table "StateDH_Set", and also, as a copy, a buff that is active on a battle unit.
struct BUFF {
    static BUFF read(TableRow& row);

    /// Counts the duration down. There is no lower bound.
    void metTurn(int turns) { stateTurn -= turns; }

    int id = 0;             ///< Also the tag of the buff's effect nodes on a unit.
    std::string name;       ///< A unit decides by this what the buff does.
    std::string stateType;  ///< When the duration counts down: "回合" each turn, "行动" each action, else never.
    int value = 0;          ///< The amount; what of depends on the name.
    int stateTurn = 0;      ///< The duration that is left.
    int addType = 0;
    int buffType = 0;     ///< Above 0 helpful, below 0 harmful. 2 and -2 also heal or hurt at each count.
    std::string downCsb;  ///< The looping effect below the unit, if any.
    std::string upCsb;    ///< The looping effect above the unit, if any.
    float scale = 0;
    int dhType = 0;
};
