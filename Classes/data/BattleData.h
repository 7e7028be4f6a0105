// The four battle stats.
#pragma once

#include <array>
#include <string>
#include <string_view>

/// Hit points, attack, defence and speed: of a hero, a piece of equipment, a gem or a battle unit. The same record
/// holds a hero's attribute points and growth.
struct BattleData {
    int hp = 0;
    int ad = 0;
    int dp = 0;
    int sd = 0;

    /// Reads a stat string, "HP,AD,DP,SD". A stat that the text lacks is 0.
    static BattleData parse(std::string_view text);
    std::string toString() const;

    int getHP() const { return hp; }
    int getAD() const { return ad; }
    int getDP() const { return dp; }
    int getSD() const { return sd; }

    /// Adds stat by stat.
    void add2(const BattleData& other);
    /// Subtracts stat by stat.
    void met2(const BattleData& other);

    /// The power score (战斗力).
    int getSorce() const;

    bool operator==(const BattleData&) const = default;
};

BattleData operator+(BattleData left, const BattleData& right);
BattleData operator-(BattleData left, const BattleData& right);

/// One of the four stats, for code that treats them alike: `stats.*stat.value`.
struct Stat {
    int BattleData::*value;
    const char* name;

    /// As in "攻击 +30".
    std::string bonusText(const BattleData& stats) const;
};

inline constexpr Stat HitPointsStat{&BattleData::hp, "血量"};
inline constexpr Stat AttackStat{&BattleData::ad, "攻击"};
inline constexpr Stat DefenceStat{&BattleData::dp, "防御"};
inline constexpr Stat SpeedStat{&BattleData::sd, "速度"};
inline constexpr std::array AllStats{HitPointsStat, AttackStat, DefenceStat, SpeedStat};
