/*
 * Turns the server's answers about the boss into typed values and applies the rules for
 * challenges, countdowns and boxes. Report::read converts remaining seconds into end times by
 * adding the given now, and challengeAt compares a later now with them, so both must come from the
 * same clock. Boss::store puts the terms of the next battle into stored keys. openBox logs each
 * reward under a numbered key and moves OpenedBoxCount on, and giftLog reads the log back up to
 * that count.
 */
#include "modes/WorldBoss.h"

#include <algorithm>

#include "data/BossFight.h"
#include "data/DailyReset.h"
#include "engine/base/Format.h"
#include "framework/GameInfo.h"
#include "framework/Json.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace worldboss {
namespace {

const StoredKey<int> StartTime{"BOSS_StartTime"};
const StoredKey<int> EndTime{"BOSS_EndTime"};
const StoredKey<std::string> PossibleRewards{"BOSS_couldGets"};

constexpr char BoxRewards[] = "星月石*2,精炼石";
/// No challenge starts with so few seconds of the fight left.
constexpr int ClosingSeconds = 4;
/// The count comes from the server, and must not be able to stall the screen.
constexpr int LongestGiftLog = 1000;

StoredKey<std::string> giftKey(int box) {
    return {engine::format("SJBOOS_BOX_%d", box)};
}

std::vector<BoosKillInfo> readKills(const JsonValue& list) {
    std::vector<BoosKillInfo> kills;
    for (const JsonValue& entry : list.elements()) {
        kills.push_back({entry["bossKill"].asInt(), entry["iconId"].asInt(), entry["name"].asString()});
    }
    return kills;
}

}  // namespace

Boss Boss::read(TableRow& row) {
    return {row.integer("_EndNum"), row.text("_Boss"), row.text("_couldGets"), splitByString(row.text("_Say"), "/")};
}

void Boss::store() const {
    const SaveBatch together;
    // The end is a time of day: hour 22 gives the start of the day plus 79200 seconds.
    EndTime.set(saturatingAdd(CurrentDateStart.get(), endHour * 3600));
    BossUnit.set(unit);
    PossibleRewards.set(rewards);
    StartTime.set(saturatingAdd(getContentTime(), 30));
}

Boxes Boxes::read(const JsonValue& data) {
    return {data["openBoxNum"].asInt(), data["showBossBoxNum"].asInt()};
}

Report Report::read(const JsonValue& data, int now) {
    // A missing status has to default to -1, since 0 would read as NotOpen. Numbers outside 0 to 2
    // become Unknown as well.
    const int status = data["bossStatus"].asInt(-1);
    const int cooldown = data["cdLessSec"].asInt();
    // A cooldown of one second or less is stored as 0, which no later now falls short of. With now
    // at 1000, 15 seconds give 1015. A negative price becomes 0, so that no skip is offered.
    return {
        .status = status >= 0 && status <= 2 ? static_cast<Status>(status) : Status::Unknown,
        .title = data["bossStatusShowTitle"].asString(),
        .timeHead = data["bossStatusLessSecHead"].asString(),
        .statusEnd = saturatingAdd(now, data["bossStatusLessSec"].asInt()),
        .cooldownEnd = cooldown > 1 ? saturatingAdd(now, cooldown) : 0,
        .buyCdZuan = std::max(data["buyCdZuan"].asInt(), 0),
        .myDamage = data["myBossKill"].asInt(),
        .myRank = data["myBossTopNum"].asInt(),
        .boxes = Boxes::read(data),
        .recentKills = readKills(data["bossKillVoListJson"]),
        .topList = readKills(data["bossTopListJson"]),
    };
}

Challenge challengeAt(const Report& report, int now) {
    // The report may be older than now, so a fight whose end has passed counts as over even if the
    // status still says Running.
    if (report.status != Status::Running || now > report.statusEnd) return {};
    const bool isCoolingDown = now < report.cooldownEnd;
    // For a fight ending at 1000, a challenge is in time at 995 with 5 seconds left, but no longer
    // at 996.
    const bool isInTime = saturatingSubtract(report.statusEnd, now) > ClosingSeconds;
    return {
        .isCoolingDown = isCoolingDown,
        .isFree = isInTime && !isCoolingDown,
        .offersSkip = isCoolingDown && report.buyCdZuan > 0,
        .isInTime = isInTime,
    };
}

std::string countdownText(const std::string& head, int seconds, int hourDigits) {
    // The asterisk takes the width from hourDigits. Hours do not wrap into days: 90000 seconds
    // read 25:00:00.
    return engine::format("%s %0*d:%02d:%02d", head.c_str(), hourDigits, seconds / 3600, seconds / 60 % 60,
                          seconds % 60);
}

std::string damageText(int damage) {
    // The division drops the remainder, so 19999 shows as 1万.
    return damage < Wan ? engine::format("%d", damage) : engine::format("%d万", damage / Wan);
}

GiveInfo openBox(int opened) {
    GiveInfo gift = GiveTool::getGivesByStrAndCount(BoxRewards, 1).front();
    const SaveBatch together;
    addDaojuByName(gift.name, gift.count);
    // Must come before the count is raised, because the old count is the free slot. If the third
    // box is opened at a count of 2, it goes to slot 2, and giftLog then reads slots 0 to 2.
    giftKey(OpenedBoxCount.get()).set(engine::format("%s*%d", gift.name.c_str(), gift.count));
    OpenedBoxCount.set(opened);
    return gift;
}

std::vector<GiveInfo> giftLog() {
    std::vector<GiveInfo> gifts;
    const int count = std::min(OpenedBoxCount.get(), LongestGiftLog);
    for (int box = 0; box < count; ++box) {
        const std::vector<std::string> pieces = splitByString(giftKey(box).get(), "*");
        // A slot in which no reward was logged does not split into name and count, and is left
        // out.
        if (pieces.size() == 2) gifts.emplace_back(pieces[0], getInt(pieces[1]));
    }
    return gifts;
}

}  // namespace worldboss
