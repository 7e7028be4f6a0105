/*
 * Fills a BUFF from its table row by column name; stateTurn starts as the full duration, which
 * metTurn later counts down on a unit's copy.
 */
#include "data/BUFF.h"

#include "framework/Table.h"

BUFF BUFF::read(TableRow& row) {
    return {
        .id = row.integer("ID"),
        .name = row.text("Name"),
        .stateType = row.text("StateType"),
        .value = row.integer("Value"),
        .stateTurn = row.integer("StateTurn"),
        .addType = row.integer("AddType"),
        .buffType = row.integer("BuffType"),
        .downCsb = row.text("DownCsb"),
        .upCsb = row.text("UpCsb"),
        .scale = static_cast<float>(row.real("Scale")),
        .dhType = row.integer("DHType"),
    };
}
