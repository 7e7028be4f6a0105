#include "server/topics/ComputerPlayers.h"

#include <algorithm>
#include <array>
#include <string>

namespace server {
namespace {

/// As in the game's hero table.
struct Hero {
    int id;
    const char* name;
    const char* skill;
};

struct Team {
    const char* name;
    int head;
    /// Its stats, in percent of the usual ones at its level.
    int strength;
    /// In the order in which they join.
    std::array<Hero, LineUpSlots> heroes;
};

constexpr std::array<Team, ComputerTeamCount> Teams{{
    {"桃园义士",
     0,
     100,
     {{{1102, "关羽", ""}, {1103, "张飞", ""}, {1101, "刘备", ""}, {1107, "黄忠", ""}, {1104, "诸葛亮", ""}}}},
    {"常山白马",
     1,
     95,
     {{{1105, "赵云", ""}, {1106, "马超", ""}, {1108, "黄月英", ""}, {1107, "黄忠", ""}, {1104, "诸葛亮", ""}}}},
    {"许都虎卫",
     2,
     105,
     {{{1004, "典韦", ""}, {1006, "许褚", ""}, {1001, "曹操", ""}, {1007, "甄姬", ""}, {1002, "郭嘉", ""}}}},
    {"合肥铁骑",
     3,
     90,
     {{{1005, "张辽", ""}, {1003, "夏侯惇", ""}, {1008, "蔡文姬", ""}, {1007, "甄姬", ""}, {1002, "郭嘉", ""}}}},
    {"江东子弟",
     4,
     95,
     {{{1203, "孙策", ""}, {1207, "太史慈", ""}, {1205, "孙尚香", ""}, {1208, "小乔", ""}, {1201, "孙权", ""}}}},
    {"赤壁水师",
     5,
     85,
     {{{1204, "黄盖", ""}, {1206, "甘宁", ""}, {1202, "周瑜", ""}, {1208, "小乔", ""}, {1201, "孙权", ""}}}},
    {"西凉飞将",
     6,
     110,
     {{{1301, "吕布", ""}, {1307, "华雄", ""}, {1302, "貂蝉", ""}, {1304, "董卓", ""}, {1306, "华佗", ""}}}},
    {"河北群英",
     7,
     80,
     {{{1305, "袁绍", ""}, {1307, "华雄", ""}, {1303, "张角", ""}, {1308, "左慈", ""}, {1306, "华佗", ""}}}},
}};

constexpr std::array<int, HeadCount> HeadHeroes{1101, 1102, 1103, 1104, 1001, 1201, 1302, 1205};

/// An id is FirstComputerId + level * IdsPerLevel + team.
constexpr int IdsPerLevel = 100;

int teamSize(int level) {
    return std::min(2 + level / 5, LineUpSlots);
}

Unit unitOf(const Team& team, int slot, int level) {
    const Hero& hero = team.heroes[slot];
    const int growth = (100 + 12 * level) * team.strength / 100;
    return {.heroId = hero.id,
            .name = hero.name,
            .skills = hero.skill,
            .slot = slot,
            .hp = 7 * growth,
            .attack = growth,
            .defence = growth / 2,
            .speed = growth / 5};
}

}  // namespace

Opponent computerPlayer(int level, int team) {
    level = std::clamp(level, 1, MaxLevel);
    const Team& chosen = Teams[team];
    Opponent opponent{
        {FirstComputerId + level * IdsPerLevel + team, std::string(ComputerMark) + chosen.name, chosen.head}, level};
    for (int slot = 0; slot < teamSize(level); ++slot) opponent.lineUp.push_back(unitOf(chosen, slot, level));
    return opponent;
}

std::optional<Opponent> findComputerPlayer(int id) {
    if (id < FirstComputerId) return std::nullopt;
    const int level = (id - FirstComputerId) / IdsPerLevel;
    const int team = (id - FirstComputerId) % IdsPerLevel;
    if (level < 1 || level > MaxLevel || team >= ComputerTeamCount) return std::nullopt;
    return computerPlayer(level, team);
}

int heroOfHead(int icon) {
    return HeadHeroes.at(icon);
}

}  // namespace server
