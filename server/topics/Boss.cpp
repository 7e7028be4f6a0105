#include "server/topics/Boss.h"

#include <algorithm>
#include <span>
#include <string>

#include "server/core/Call.h"
#include "server/core/Secrets.h"
#include "server/topics/Accounts.h"
#include "server/topics/BossRound.h"
#include "server/topics/BossStandings.h"
#include "server/topics/Rankings.h"

namespace server {
namespace {

/// The game counts the cooldown down on its own clock, which may run a little ahead.
constexpr int CooldownGraceSeconds = 3;
constexpr int CooldownPrice = 10;

constexpr int BoxesPerRound = 3;
constexpr int MaxUnopenedBoxes = 30;

/// How long a fight's result can still be sent.
constexpr int FightKeptSeconds = 24 * 60 * 60;

constexpr std::size_t StandingsLength = 10;
/// The game replays the strikes of a reply only when there are more than 20, and then one in each tick of 0.1 s with
/// this chance plus 1 in 100. So 21 strikes last until its next poll, 30 s later, one every 1.4 s: the number of a
/// strike flies for 1.5 s, and at 11 in 100 four of them were in the air together one moment in fourteen, over the
/// boss's name, the ranking and the clock; now one in fifty-seven.
constexpr int FeedChance = 6;
constexpr std::size_t FeedLength = 21;

/// 2 for taking part, and 1 for each digit of the damage.
int prestigeFor(int damage) {
    return 2 + (damage == 0 ? 0 : static_cast<int>(std::to_string(damage).size()));
}

int cooldownLeft(const Call& call, int player) {
    const auto lastBegun =
        call.database.number("SELECT max(begun) FROM boss_fights WHERE player = ? AND begun <= ?", player, call.now);
    return lastBegun ? static_cast<int>(std::max<std::int64_t>(*lastBegun + BossCooldownSeconds - call.now, 0)) : 0;
}

/// A player's boxes in the present round. Those left unopened in earlier rounds count as earned in this one.
struct Boxes {
    int earned = 0;
    int opened = 0;
};

Boxes loadBoxes(const Call& call, int player) {
    Rows row = call.database.query("SELECT round, earned, opened FROM boss_boxes WHERE player = ?", player);
    if (!row.next()) return {};
    if (row.number(0) != BossRound::at(call.now).number) return {row.integer(1) - row.integer(2), 0};
    return {row.integer(1), row.integer(2)};
}

void storeBoxes(const Call& call, int player, const Boxes& boxes) {
    call.database.run("REPLACE INTO boss_boxes (player, round, earned, opened) VALUES (?, ?, ?, ?)", player,
                      BossRound::at(call.now).number, boxes.earned, boxes.opened);
}

void writeBoxes(JsonObject& data, const Boxes& boxes) {
    data.add("showBossBoxNum", boxes.earned).add("openBoxNum", boxes.opened);
}

void writeStatus(JsonObject& data, std::int64_t now) {
    const BossRound round = BossRound::at(now);
    const BossStatus status = round.statusAt(now);
    const auto write = [&](const char* title, const char* countdownHead, std::int64_t until) {
        data.add("bossStatus", static_cast<int>(status))
            .add("bossStatusShowTitle", title)
            .add("bossStatusLessSecHead", countdownHead)
            .add("bossStatusLessSec", until - now);
    };
    // The game puts the running head before the cooldown as well as before the fight's own countdown.
    switch (status) {
        case BossStatus::NotOpen: return write("魔将即将现身，请整军备战", "距离开战", round.opens());
        case BossStatus::Running: return write("魔将现身，群雄共讨", "剩余", round.closes());
        case BossStatus::Ended: return write("魔将已退，论功行赏", "开箱剩余", round.ends());
    }
}

void writeStrikes(JsonObject& data, const char* name, std::span<const Strike> strikes) {
    data.addArray(name, [&] {
        int id = 0;
        for (const Strike& strike : strikes) {
            data.addElement([&] {
                data.add("id", ++id)
                    .add("userId", strike.player)
                    .add("name", strike.name)
                    .add("iconId", strike.heroId)
                    .add("bossKill", strike.damage);
            });
        }
    });
}

/// Each of a player's first fights of a round earns a box.
void awardBox(const Call& call, int player, BossRound round) {
    const auto fights =
        call.database.number("SELECT count(damage) FROM boss_fights WHERE player = ? AND begun >= ? AND begun < ?",
                             player, round.opens(), round.closes());
    Boxes boxes = loadBoxes(call, player);
    if (fights > BoxesPerRound || boxes.earned - boxes.opened >= MaxUnopenedBoxes) return;
    ++boxes.earned;
    storeBoxes(call, player, boxes);
}

}  // namespace

void showBoss(Call& call) {
    const int player = caller(call).id;
    const auto strikes = strikesSoFar(call.database, call.now, player);
    const auto standings = standingsOf(strikes);
    const auto own =
        std::find_if(standings.begin(), standings.end(), [&](const Strike& entry) { return entry.player == player; });
    const int cooldown = cooldownLeft(call, player);

    writeStatus(call.data, call.now);
    writeBoxes(call.data, loadBoxes(call, player));
    call.data.add("myBossKill", own == standings.end() ? 0 : own->damage)
        .add("myBossTopNum", own - standings.begin() + 1)
        .add("cdLessSec", cooldown)
        .add("buyCdZuan", cooldown > 0 ? CooldownPrice : 0)
        .add("daoGuangProp", FeedChance);
    writeStrikes(call.data, "bossKillVoListJson", std::span(strikes).last(std::min(strikes.size(), FeedLength)));
    writeStrikes(call.data, "bossTopListJson", std::span(standings).first(std::min(standings.size(), StandingsLength)));
}

void startBossFight(Call& call) {
    const int player = caller(call).id;
    const bool isPaid = call.values.flag("isPaidCd");
    if (BossRound::at(call.now).statusAt(call.now) != BossStatus::Running) throw Refusal("现在不是挑战Boss的时间");
    if (!isPaid && cooldownLeft(call, player) > CooldownGraceSeconds) throw Refusal("挑战冷却中，请稍候");

    const std::string seq = secureText(16, "0123456789abcdef");
    call.database.run("DELETE FROM boss_fights WHERE begun < ?", call.now - FightKeptSeconds);
    call.database.run("INSERT INTO boss_fights (seq, player, begun) VALUES (?, ?, ?)", seq, player, call.now);
    call.data.add("seq", seq).add("beginTimeStr", std::to_string(call.now));
}

/// A fight counts towards the round in which it began, however late its result. A result sent again gets the same
/// reply.
void saveBossResult(Call& call) {
    const int player = caller(call).id;
    const int damage = call.values.integer("bossKill", 0);
    const std::string_view seq = call.values.text("seq");
    const auto begun = call.database.number("SELECT begun FROM boss_fights WHERE seq = ? AND player = ?", seq, player);
    if (!begun || std::to_string(*begun) != call.values.text("beginTimeStr")) throw Refusal("这场战斗不存在或已过期");

    auto prestige = call.database.number("SELECT prestige FROM boss_fights WHERE seq = ?", seq);
    if (!prestige) {
        prestige = prestigeFor(damage);
        call.database.run("UPDATE boss_fights SET damage = ?, prestige = ? WHERE seq = ?", damage, *prestige, seq);
        addPrestige(call.database, player, prestigeFor(damage));
        awardBox(call, player, BossRound::at(*begun));
    }
    call.data.add("showAddMana", *prestige);
}

void openBossBox(Call& call) {
    const int player = caller(call).id;
    if (BossRound::at(call.now).statusAt(call.now) != BossStatus::Ended) throw Refusal("战斗结束后才能开启宝箱");
    Boxes boxes = loadBoxes(call, player);
    if (boxes.opened >= boxes.earned) throw Refusal("没有可以开启的宝箱");
    ++boxes.opened;
    storeBoxes(call, player, boxes);
    writeBoxes(call.data, boxes);
}

}  // namespace server
