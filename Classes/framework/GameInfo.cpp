/*
 * Answers from stored keys, a constant and a settings table.
 */
#include "framework/GameInfo.h"

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "framework/Table.h"

namespace {

struct GameSetRow {
    std::string name;
    int value = 0;

    static GameSetRow read(TableRow& row) { return {row.text("Name"), row.integer("Value")}; }
};

}  // namespace

int getContentTime() {
    constexpr int Unknown = -1;
    const int serverSecond = ServerTimeSec.getOr(Unknown);
    // Only -1 means unknown here; a stored second of 0 would be returned as it is.
    return serverSecond != Unknown ? serverSecond : saturate(engine::deviceTime());
}

std::string getOrder() {
    // User 12 at second 1700000000 gives "121700000000".
    return engine::format("%d%d", UserId.getOr(0), ServerTimeSec.get());
}

std::string getVesionStr() {
    // 218 gives "2.18". The second part is not padded, so 205 would give "2.5".
    return engine::format("%d.%d", VersionCode / 100, VersionCode % 100);
}

int getGameSetByKey(std::string_view name) {
    const GameSetRow* setting = findRow(table<GameSetRow>("WJ_GameSet"), &GameSetRow::name, name);
    return setting ? setting->value : 0;
}
