#include "server/topics/BossStandings.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>

#include "server/core/Database.h"
#include "server/core/Values.h"
#include "server/topics/Accounts.h"
#include "server/topics/BossRound.h"
#include "server/topics/ComputerPlayers.h"
#include "server/topics/Rankings.h"

namespace server {
namespace {

constexpr int RivalCount = 4;
/// The rivals strike in turn. Their blows are light and frequent, because the game replays none until it has 21.
constexpr int SecondsBetweenRivalStrikes = 5;
/// What a rival deals in a round, in percent of what a player of its level deals who fights at every cooldown. Each
/// rival is ahead of the one before, which spreads them over a ladder to climb; none is out of such a player's reach.
constexpr std::array<int, RivalCount> RivalEfforts{45, 60, 75, 88};
/// How far back the players' fights count towards the rivals'.
constexpr int FightsRememberedSeconds = 24 * 60 * 60;
/// From the end of one fight to the start of the next, a player needs a moment to tap.
constexpr int SecondsBetweenFights = 5;

/// A player's fight against the boss with the team expected at each level, casting nothing, measured in the game
/// (docs/balance.md). The last stretch goes on beyond its end.
constexpr std::array<BossFight, 8> Fights{{
    {1, 2'600, 37},
    {10, 20'000, 42},
    {19, 79'000, 59},
    {27, 182'000, 79},
    {36, 340'000, 95},
    {45, 565'000, 106},
    {52, 990'000, 138},
    {60, 2'390'000, 212},
}};

/// The first levels on the server's board, the highest first, so that its best players meet rivals of their own level.
std::vector<int> rivalLevels(Database& database) {
    std::vector<int> levels;
    Rows row = database.query("SELECT value FROM scores WHERE board = ? ORDER BY value DESC LIMIT ?",
                              static_cast<int>(Board::Level), RivalCount);
    while (row.next()) levels.push_back(std::clamp(row.integer(0), 1, MaxLevel));
    if (levels.empty()) levels.push_back(1);
    return levels;
}

/// The middle one of the fights by players of the level that began in the day before the round opened, or the lower of
/// the two middle ones; or, before anyone of that level has fought, what a team of the level is expected to deal. So
/// the rivals follow the players as they are, and one freak fight does not carry them off. The day ends when the round
/// closes, since fights older than a day are let go while it runs, and none of them began in the round itself.
std::int64_t typicalFight(Database& database, int level, BossRound round) {
    std::vector<std::int64_t> damages;
    Rows row = database.query(
        "SELECT damage FROM boss_fights JOIN scores ON scores.player = boss_fights.player AND scores.board = ?"
        " WHERE scores.value = ? AND damage IS NOT NULL AND begun >= ? AND begun < ? ORDER BY damage",
        static_cast<int>(Board::Level), level, round.closes() - FightsRememberedSeconds, round.opens());
    while (row.next()) damages.push_back(row.number(0));
    return damages.empty() ? bossFightAt(level).damage : damages[(damages.size() - 1) / 2];
}

struct Rival {
    int level;
    /// Of one strike, on average.
    std::int64_t blow;
};
constexpr int StrikesOfEachPerRound = BossRound::RunningSeconds / SecondsBetweenRivalStrikes / RivalCount;

std::vector<Rival> chooseRivals(Database& database, BossRound round) {
    const std::vector<int> levels = rivalLevels(database);
    std::vector<Rival> rivals;
    for (int i = 0; i < RivalCount; ++i) {
        // The strongest rival stands at the best player's level.
        const int level = levels[(RivalCount - 1 - i) % levels.size()];
        const std::int64_t perRound =
            fightsPerRound(level) * typicalFight(database, level, round) * RivalEfforts[i] / 100;
        rivals.push_back({level, perRound / StrikesOfEachPerRound});
    }
    return rivals;
}

/// The rivals are chosen once for a round, when it is first asked about, and kept with it: a total of damage dealt
/// never goes down, and a player who levels up, joins or records a fight meanwhile changes nothing until the next
/// round, though the server be started again. The rounds before it have no more use for theirs.
std::vector<Rival> rivalsOf(Database& database, BossRound round) {
    std::vector<Rival> rivals;
    Rows row = database.query("SELECT level, blow FROM boss_rivals WHERE round = ? ORDER BY place", round.number);
    while (row.next()) rivals.push_back({row.integer(0), row.number(1)});
    if (rivals.size() == RivalCount) return rivals;

    rivals = chooseRivals(database, round);
    database.run("DELETE FROM boss_rivals WHERE round <= ?", round.number);
    for (int place = 0; place < RivalCount; ++place) {
        database.run("INSERT INTO boss_rivals (round, place, level, blow) VALUES (?, ?, ?, ?)", round.number, place,
                     rivals[place].level, rivals[place].blow);
    }
    return rivals;
}

/// Everyone who asks at the same moment sees the same.
void addRivalStrikes(std::vector<Strike>& strikes, Database& database, BossRound round, std::int64_t now) {
    const std::int64_t until = std::min(now, round.closes() - 1);
    if (until < round.opens()) return;
    std::vector<Opponent> opponents;
    const std::vector<Rival> rivals = rivalsOf(database, round);
    for (int i = 0; i < RivalCount; ++i)
        opponents.push_back(
            computerPlayer(rivals[i].level, static_cast<int>((round.number * 3 + i) % ComputerTeamCount)));
    std::minstd_rand random(static_cast<std::uint32_t>(round.number));
    int turn = 0;
    for (std::int64_t second = round.opens(); second <= until; second += SecondsBetweenRivalStrikes, ++turn) {
        const Opponent& opponent = opponents[turn % RivalCount];
        // From 80 to 120 percent of its usual blow.
        const std::int64_t damage =
            rivals[turn % RivalCount].blow * static_cast<std::int64_t>(80 + random() % 41) / 100;
        strikes.push_back({second, opponent.player.id, opponent.player.name, opponent.lineUp.front().heroId,
                           static_cast<int>(std::min<std::int64_t>(damage, MaxInt))});
    }
}

}  // namespace

BossFight bossFightAt(int level) {
    std::size_t next = 1;
    while (next + 1 < Fights.size() && Fights[next].level < level) ++next;
    const BossFight& from = Fights[next - 1];
    const BossFight& to = Fights[next];
    const auto along = [&](std::int64_t low, std::int64_t high) {
        return low + (high - low) * (level - from.level) / (to.level - from.level);
    };
    return {level, along(from.damage, to.damage), static_cast<int>(along(from.seconds, to.seconds))};
}

int fightsPerRound(int level) {
    const int apart = std::max(BossCooldownSeconds, bossFightAt(level).seconds + SecondsBetweenFights);
    return (BossRound::RunningSeconds - 1) / apart + 1;
}

std::vector<Strike> strikesSoFar(Database& database, std::int64_t now, int viewer) {
    const BossRound round = BossRound::at(now);
    std::vector<Strike> strikes;
    addRivalStrikes(strikes, database, round, now);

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
