/*
 * Reads the level rows, counts runs against the daily limit and scales a fight's rewards by the
 * damage dealt.
 */
#include "data/MoneyTree.h"

#include <algorithm>
#include <cstdint>

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "framework/Table.h"

namespace moneytree {

Level Level::read(TableRow& row) {
    return {.title = row.text("_GQ_Title"),
            .lockedText = row.text("_GQ_Name"),
            .enemy = row.text("_GQ_Enemy"),
            .rewards = row.text("_GQ_CouldGets"),
            .battleScene = row.text("GoTo"),
            .unit = row.text("RoleData"),
            .background = row.text("ImageBack")};
}

const std::vector<Level>& levels() {
    return table<Level>("FB_YQS_Set");
}

bool spendRun() {
    if (MoneyTreeRunsToday.get() >= getMaxRCFBSD()) return false;
    MoneyTreeRunsToday.add(1);
    return true;
}

std::vector<GiveInfo> payout(std::vector<GiveInfo> rewards, int damage, int hitPoints) {
    if (hitPoints < 1) return {};
    // Clamping keeps overkill from paying extra, and 64 bits keep the product below from
    // overflowing. With 300 damage of 1000 hit points, a count of 50 becomes 15; one that comes to
    // 0 stays in the list.
    const std::int64_t knockedOff = std::clamp(damage, 0, hitPoints);
    for (GiveInfo& line : rewards) line.count = static_cast<int>(line.count * knockedOff / hitPoints);
    return rewards;
}

}  // namespace moneytree
