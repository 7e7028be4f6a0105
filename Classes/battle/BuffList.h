// The buffs that are active on one unit, and what they do to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/HurtStrut.h"
#include "data/BUFF.h"

/// The buffs that act beyond a unit's stats, and so are the business of the unit or the scene.
namespace buffname {
inline constexpr char Immunity[] = "免疫";
inline constexpr char Hasten[] = "增加行动条";
inline constexpr char Link[] = "链接";
}  // namespace buffname

/// What a buff's duration is counted in.
namespace buffclock {
inline constexpr char Turns[] = "回合";    ///< Anybody's turns.
inline constexpr char Actions[] = "行动";  ///< The bearer's own actions.
}  // namespace buffclock

/// The sum of a unit's buffs.
struct BuffEffects {
    /// The signs over the unit, as characters of the atlas "ZhanDou/bufftext.png".
    std::string iconText() const;

    bool operator==(const BuffEffects&) const = default;

    int addAD = 0;
    int addDP = 0;
    int addSD = 0;
    bool isYunXuan = false;   ///< Stunned.
    bool isShuiMian = false;  ///< Asleep.
    bool isXDFY = false;      ///< Sealed (xingdong fengyin): the unit loses its turns.
};

/// The buff that a packet applies: the table's row with the packet's own amount and duration, where it has them.
BUFF buffFromPacket(const BUFF& row, const HurtStrut& packet);

/// The same buff may be present several times, and every copy counts.
class BuffList {
public:
    /// Stores a buff, or applies one that cleanses. Burns, poison and bleeding take a share of `fullHP`.
    void add(BUFF buff, int fullHP);

    /// Counts down the buffs that go by that clock. Returns a packet for each, which is empty unless it hurts or heals.
    std::vector<HurtStrut> tick(std::string_view clock);

    /// Sums the buffs up and drops those that have run out, which count this one last time.
    BuffEffects refresh();

    /// Whether a buff of that row still has time left.
    bool lasts(int id) const;
    const std::vector<BUFF>& all() const { return buffs_; }

private:
    std::vector<BUFF> buffs_;
};
