#include "server/topics/Accounts.h"

#include "server/core/Call.h"
#include "server/topics/ComputerPlayers.h"
#include "server/topics/Mail.h"
#include "server/topics/Rankings.h"

namespace server {
namespace {

/// Ids are drawn, not counted, so that a save brought from another server is unlikely to carry one in use here.
int unusedId(const Call& call) {
    while (true) {
        const int id = 10'000'000 + call.randomBelow(90'000'000);
        if (!findPlayer(call.database, id)) return id;
    }
}

Player createPlayer(const Call& call, int id, int level) {
    call.database.run("INSERT INTO players (id) VALUES (?)", id);
    setScore(call.database, id, Board::Power, 0);
    setScore(call.database, id, Board::Level, level);
    setScore(call.database, id, Board::Prestige, 0);
    sendWelcomeMail(call, id);
    return {id};
}

}  // namespace

Player playerFrom(const Rows& row) {
    return {row.integer(0), std::string(row.isNull(1) ? DefaultName : row.text(1)), row.integer(2), row.integer(3),
            row.integer(4)};
}

std::optional<Player> findPlayer(Database& database, int id) {
    Rows row = database.query("SELECT id, name, icon, wins, losses FROM players WHERE id = ?", id);
    if (!row.next()) return std::nullopt;
    return playerFrom(row);
}

Player caller(const Call& call) {
    auto player = findPlayer(call.database, call.values.integer("userId"));
    if (!player) throw Refusal("账号不存在，请重新登录");
    return std::move(*player);
}

void logIn(Call& call) {
    const int id = call.values.integer("userId");
    auto player = findPlayer(call.database, id);
    if (!player) {
        // A save that outlived its server keeps its id, and no level that it claims locks it out.
        const bool keepsId = id > 0 && id < FirstComputerId;
        const int level = call.values.findInteger("playerLevel", 1, MaxLevel).value_or(1);
        player = createPlayer(call, keepsId ? id : unusedId(call), level);
    }
    call.data.add("userId", player->id)
        .add("nickName", player->name)
        .add("iconId", player->icon)
        .add("isStopPlay", 0)
        .add("notice", "");
}

/// Never refuses: the game sends this unasked on every visit to the main city, and would show the refusal each time.
void saveSummary(Call& call) {
    const auto id = call.values.findInteger("userId");
    const auto level = call.values.findInteger("userLevel", 0, MaxLevel);
    const auto power = call.values.findInteger("userBattleNum", 0);
    if (!id || !level || !power || !findPlayer(call.database, *id)) return;
    listPlayer(call.database, *id);
    setScore(call.database, *id, Board::Level, *level);
    setScore(call.database, *id, Board::Power, *power);
}

}  // namespace server
