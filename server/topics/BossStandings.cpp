#include "server/topics/BossStandings.h"

#include <algorithm>
#include <map>
#include <random>

#include "server/core/Database.h"
#include "server/core/Values.h"
#include "server/topics/Accounts.h"
#include "server/topics/BossRound.h"
#include "server/topics/ComputerPlayers.h"

namespace server {
namespace {

constexpr int RivalCount = 4;
/// The rivals strike in turn. Their blows are light and frequent, because the game replays none until it has 21.
constexpr int SecondsBetweenRivalStrikes = 5;

/// A real fight deals about a thirtieth of the square of the heroes' attack (docs/balance.md), since a stronger team
/// also lasts longer. At 100 percent, fifteen strikes make one such fight.
int strikeDamage(std::int64_t attack, int percent) {
    return static_cast<int>(std::min<std::int64_t>(attack * attack / 30 / 15 * percent / 100, MaxInt));
}

/// The same round always plays out alike, so nothing needs storing.
void addRivalStrikes(std::vector<Strike>& strikes, BossRound round, std::int64_t now, int level) {
    std::vector<Opponent> rivals;
    for (int i = 0; i < RivalCount; ++i) {
        rivals.push_back(computerPlayer(level, static_cast<int>((round.number * 3 + i) % ComputerTeamCount)));
    }
    std::minstd_rand random(static_cast<std::uint32_t>(round.number));
    const std::int64_t until = std::min(now, round.closes() - 1);
    int turn = 0;
    for (std::int64_t second = round.opens(); second <= until; second += SecondsBetweenRivalStrikes, ++turn) {
        const Opponent& rival = rivals[turn % RivalCount];
        const Unit& leader = rival.lineUp.front();
        // Each rival hits harder than the one before, which spreads them over a ladder to climb.
        const int percent = (turn % RivalCount + 1) * static_cast<int>(30 + random() % 40);
        strikes.push_back(
            {second, rival.player.id, rival.player.name, leader.heroId, strikeDamage(leader.attack, percent)});
    }
}

}  // namespace

std::vector<Strike> strikesSoFar(Database& database, std::int64_t now, int level, int viewer) {
    const BossRound round = BossRound::at(now);
    std::vector<Strike> strikes;
    addRivalStrikes(strikes, round, now, level);

    Rows row = database.query(
        "SELECT players.id, name, icon, wins, losses, begun, damage FROM boss_fights JOIN players ON players.id = "
        "player"
        " WHERE begun >= ? AND begun < ? AND damage IS NOT NULL AND (is_listed OR player = ?)",
        round.opens(), round.closes(), viewer);
    while (row.next()) {
        const Player player = playerFrom(row);
        strikes.push_back({row.number(5), player.id, player.name, heroOfHead(player.icon), row.integer(6)});
    }
    std::stable_sort(strikes.begin(), strikes.end(),
                     [](const Strike& a, const Strike& b) { return a.second < b.second; });
    return strikes;
}

std::vector<Strike> standingsOf(const std::vector<Strike>& strikes) {
    std::vector<Strike> standings;
    std::map<int, std::size_t> placeOf;
    for (const Strike& strike : strikes) {
        const auto [place, isNew] = placeOf.emplace(strike.player, standings.size());
        if (isNew) {
            standings.push_back(strike);
        } else {
            int& total = standings[place->second].damage;
            total += std::min(strike.damage, MaxInt - total);
        }
    }
    std::stable_sort(standings.begin(), standings.end(),
                     [](const Strike& a, const Strike& b) { return a.damage > b.damage; });
    return standings;
}

}  // namespace server
