/*
 * Copies the player's row of the level table and of the VIP table into the store, and answers the
 * getters from there. judeLevel and judeVip choose the rows; each row carries its part of the
 * tabled allowances, and a getter adds the two parts at the moment of the call. A changed level or
 * VIP level therefore shows in the allowances once the matching check has run. Level and
 * experience are item counts as well, which storeLevel writes along with the stored keys.
 */
#include "data/UserData.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/LevelUpNotice.h"
#include "data/RoleTool.h"
#include "framework/Counters.h"
#include "framework/GameInfo.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "items/Inventory.h"

namespace {

/// Scales every allowance, for play-testing.
constexpr int TestBL = 1;

/// Something of which the level grants a part and the VIP level another. Each part is stored under its column's name.
struct Allowance {
    const char* levelColumn;
    const char* vipColumn;
    int levelDefault = 0;

    // levelDefault stands in for a level part that has no stored value yet, so arena fights start
    // from 20 rather than 0.
    int sum() const {
        return saturatingAdd(StoredKey<int>(levelColumn, levelDefault).get(), StoredKey<int>(vipColumn).get());
    }
    int get() const { return sum() * TestBL; }
};

constexpr Allowance MaxStamina{"_MaxTili", "VIP_MaxTili"};
constexpr Allowance StaminaPerStep{"_AddTili", "VIP_AddTili"};
constexpr Allowance GaleTokens{"_MaxJFL", "VIP_MaxJFL"};
constexpr Allowance SpeedSteps{"_AddSpeed", "VIP_AddSpeed"};
constexpr Allowance ArenaFights{"_LeitaiCount", "VIP_LeitaiCount", 20};
constexpr Allowance TowerSweeps{"_SLTSD", "VIP_SLTSD"};
constexpr Allowance TowerChallenges{"_SLTTZ", "VIP_SLTTZ"};
constexpr Allowance StageSweeps{"_FBSD", "VIP_FBSD"};
constexpr Allowance StageChallenges{"_FBTZ", "VIP_FBTZ"};
// Position i here is position i in parts_, for reading as well as storing. An allowance added to
// this list needs its level column in "WJ_UserLevel" and its VIP column in "WJ_VIP".
constexpr std::array TabledAllowances{MaxStamina,  StaminaPerStep,  GaleTokens,  SpeedSteps,     ArenaFights,
                                      TowerSweeps, TowerChallenges, StageSweeps, StageChallenges};
/// Neither table has a column for this one.
constexpr Allowance DailyDungeonRuns{"_MaxRCFBSD", "VIP_MaxRCFBSD", 2};

const StoredKey<int> StoredLevel{"_Level"};
const StoredKey<int> VipLevel{"VIP_Level"};
const StoredKey<std::string> VipGives{"VIP_VipGives"};
const StoredKey<std::string> VipDayGets{"VIP_DayGets"};

/// One table's part of every tabled allowance.
template <const char* Allowance::*Column>
class AllowanceParts {
public:
    explicit AllowanceParts(TableRow& row) {
        for (std::size_t i = 0; i < parts_.size(); ++i) parts_[i] = row.integer(TabledAllowances[i].*Column);
    }

    void store() const {
        for (std::size_t i = 0; i < parts_.size(); ++i) StoredKey<int>(TabledAllowances[i].*Column).set(parts_[i]);
    }

private:
    std::array<int, TabledAllowances.size()> parts_{};
};

struct LevelRow {
    int level;
    int experience;
    std::string message;
    AllowanceParts<&Allowance::levelColumn> allowances;

    static LevelRow read(TableRow& row) {
        return {row.integer("_Level"), row.integer("_LevelExp"), row.text("_Msg"), decltype(allowances)(row)};
    }
};

struct VipRow {
    int level;
    int nextPrice;
    std::string gives;
    std::string dayGets;
    AllowanceParts<&Allowance::vipColumn> allowances;

    static VipRow read(TableRow& row) {
        return {row.integer("VIP_Level"), row.integer("NextVIP_Price"), row.text("VIP_VipGives"),
                row.text("VIP_DayGets"), decltype(allowances)(row)};
    }
};

// Level, allowances and remaining experience change in one batch. The ExperienceNeeded written
// here is what lets judeLevel return early until the next level is due.
void storeLevel(const LevelRow& row, int experienceLeft) {
    const SaveBatch together;
    StoredLevel.set(row.level);
    LevelExp.set(row.experience);
    row.allowances.store();
    setCountByKey(item::Level, row.level);
    setCountByKey(item::Experience, experienceLeft);
    setCountByKey(item::ExperienceNeeded, row.experience);
}

/// The notice added last lies on top. From the highest down, so that the player reads their way up to the new level.
void announceLevels(const std::vector<LevelRow>& rows, int before, int after) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // Going from 3 to 5 adds the notice for 5 and then the one for 4, which ends up on top. An
        // unchanged level adds none.
        if (row->level > before && row->level <= after) showLevelUpNotice(row->level, row->message, before);
    }
}

/// The player's level counts towards every hero's attributes.
void renewPowerScores() {
    for (Role2* hero : RoleTool::getInstance()->getHeloByType(herofilter::All)) hero->reshScore();
}

}  // namespace

UserData* UserData::getInstance() {
    static UserData instance;
    return &instance;
}

// Experience counts from the start of the present level, so each row passed takes its share off.
// At level 3 with 250 experience and needs of 100, 120 and 200 for levels 3 to 5, 250 - 100 - 120
// leaves 30, which is below 200: the result is level 5 with 30 left.
int UserData::judeLevel() {
    const int level = getCountByKey(item::Level);
    int experience = getCountByKey(item::Experience);
    // Each launch sets the need to 0, so that a changed table takes effect.
    const int needed = getCountByKey(item::ExperienceNeeded);
    if (needed != 0 && experience < needed) return level;

    const std::vector<LevelRow>& rows = table<LevelRow>("WJ_UserLevel");
    for (const LevelRow& row : rows) {
        if (row.level < level) continue;
        // The last row is recognised by its address, so the loop must go by reference. It accepts
        // whatever experience is left.
        if (experience < row.experience || &row == &rows.back()) {
            announceLevels(rows, level, row.level);
            storeLevel(row, experience);
            // Has to follow storeLevel, because the scores count the new level.
            if (row.level != level) renewPowerScores();
            return row.level;
        }
        experience = saturatingSubtract(experience, row.experience);
    }
    return level;
}

void UserData::judeVip() {
    const int points = getDaojuCountByNmme(item::VipPoints);
    for (const VipRow& row : table<VipRow>("WJ_VIP")) {
        // Takes the first price above the points, which needs rows in rising order: with prices
        // 60, 300 and 1000, 100 points pick the second row. When no price is higher, the stored
        // values stay.
        if (row.nextPrice <= points) continue;
        const SaveBatch together;
        VipLevel.set(row.level);
        NextVipPrice.set(row.nextPrice);
        VipGives.set(row.gives);
        VipDayGets.set(row.dayGets);
        row.allowances.store();
        return;
    }
}

int getUserLevel() {
    return getDaojuCountByNmme(item::Level);
}

int getUserVipLevel() {
    return VipLevel.get();
}

int getUserID() {
    return UserId.get();
}

std::string getVipDayGifts() {
    return VipDayGets.get();
}

int getMaxTili() {
    return MaxStamina.get();
}

int getOneAddTili() {
    return StaminaPerStep.get();
}

int getOneAddTiliTime() {
    return std::max(300 / TestBL, 1);
}

int getUserMaxAddSpeed() {
    // Uses the plain sum, so that TestBL adds steps instead of multiplying them; at 1, 1 / 10 adds
    // 0.
    return SpeedSteps.sum() + TestBL / 10;
}

int getMaxJifengling() {
    return GaleTokens.get();
}

int getMaxRCFBSD() {
    return DailyDungeonRuns.get();
}

int getSltMaxTZ() {
    return TowerChallenges.get();
}

int getSltMaxSD() {
    return TowerSweeps.get();
}

int getFBSDCount() {
    return StageSweeps.get();
}

int getFBBuySDCount() {
    return 0;
}

int getLeitaiMaxCount() {
    return ArenaFights.get();
}

int getLeitaiGiveCount() {
    return 1 + TestBL / 50;
}

int getFuBenGiveCount() {
    return 1 + TestBL / 50;
}
