// The world boss without its screen: its table, what the server reports of it, and the rules of challenges and boxes.
#pragma once

#include <string>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/StoredKey.h"

class JsonValue;
class TableRow;

/// One player's blow at the boss, or in a ranking all their blows together.
struct BoosKillInfo {
    int damage = 0;
    int iconId = 0;
    std::string name;
};

namespace worldboss {

/// Whether a free challenge starts by itself as soon as one is allowed.
inline const StoredKey<bool> AutoChallenge{"isAuto", false};

/// A row of "SJBoss_Boss" (世界, shijie: world).
struct Boss {
    int endHour = 0;
    std::string unit;
    std::string rewards;
    std::vector<std::string> sayLines;

    static Boss read(TableRow& row);
    /// Makes this the boss of the next battle.
    void store() const;
};

/// Numbered as the server sends them.
enum class Status { Unknown = -1, NotOpen, Running, Ended };

struct Boxes {
    int opened = 0;
    int earned = 0;

    static Boxes read(const JsonValue& data);
};

/// The server's answer to a poll. Times are seconds of the game clock; a number that the answer lacks is 0.
struct Report {
    Status status = Status::Unknown;
    std::string title;
    /// The words before every countdown.
    std::string timeHead;
    int statusEnd = 0;
    int cooldownEnd = 0;
    /// The ingots (钻, zuan) that skip the cooldown.
    int buyCdZuan = 0;
    int myDamage = 0;
    int myRank = 0;
    Boxes boxes;
    std::vector<BoosKillInfo> recentKills;
    std::vector<BoosKillInfo> topList;

    static Report read(const JsonValue& data, int now);
};

/// What the challenge buttons offer at one moment.
struct Challenge {
    bool isCoolingDown = false;
    bool isFree = false;
    bool offersSkip = false;
    /// False outside the fight, and in its last seconds.
    bool isInTime = false;
};
Challenge challengeAt(const Report& report, int now);

/// "剩余 01:02:03", with at least so many digits of hours.
std::string countdownText(const std::string& head, int seconds, int hourDigits = 2);
/// Whether a countdown at this reading has the screen ask the server again: a second after its end, then every five.
constexpr bool isRefreshDue(int secondsLeft) {
    return secondsLeft % 5 == -1;
}

/// Damage from this much on is shown in whole 万.
inline constexpr int Wan = 10000;
/// "9999", "1万".
std::string damageText(int damage);

/// How many boxes the server counts as opened in this round.
inline const StoredKey<int> OpenedBoxCount{"SJBOSS_BOX_OPEN_COUNT"};
/// Draws, grants and logs the reward of a box that the server has agreed to open. `opened` includes this box.
GiveInfo openBox(int opened);
/// The rewards of this round's boxes, less those opened on another device.
std::vector<GiveInfo> giftLog();

}  // namespace worldboss
