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
    /// The players' head that looks like one of its heroes (HeadHeroes), and never the one that every player starts
    /// with, so that nobody meets a rival in his own face.
    int head;
    /// Its stats, in percent of the expected ones at its level.
    int strength;
    /// By slot, which is also the order in which they join.
    std::array<Hero, LineUpSlots> heroes;
};

// clang-format off
constexpr std::array<Team, ComputerTeamCount> Teams{{
    {"桃园义士", 4, 100,
     {{{1102, "关羽", "青龙斩"}, {1103, "张飞", "当阳怒吼"}, {1101, "刘备", "仁德济世"},
       {1107, "黄忠", "百步穿杨"}, {1104, "诸葛亮", "八阵图"}}}},
    {"常山白马", 2, 95,
     {{{1105, "赵云", "七进七出"}, {1106, "马超", "起兵反曹"}, {1108, "黄月英", "木牛流马"},
       {1107, "黄忠", "百步穿杨"}, {1104, "诸葛亮", "八阵图"}}}},
    {"许都虎卫", 10, 105,
     {{{1004, "典韦", "恶来双戟"}, {1006, "许褚", "虎痴怒锤"}, {1001, "曹操", "魏武挥鞭"},
       {1007, "甄姬", "洛水凌波"}, {1002, "郭嘉", "十胜十败"}}}},
    {"合肥铁骑", 6, 90,
     {{{1005, "张辽", "威震逍遥"}, {1003, "夏侯惇", "拔矢啖睛"}, {1008, "蔡文姬", "胡笳十八拍"},
       {1007, "甄姬", "洛水凌波"}, {1002, "郭嘉", "十胜十败"}}}},
    {"江东子弟", 9, 95,
     {{{1203, "孙策", "霸王突阵"}, {1207, "太史慈", "神亭贯日"}, {1205, "孙尚香", "连珠箭雨"},
       {1208, "小乔", "东风化雨"}, {1201, "孙权", "坐断东南"}}}},
    {"赤壁水师", 8, 85,
     {{{1204, "黄盖", "苦肉计"}, {1206, "甘宁", "百骑劫营"}, {1202, "周瑜", "火烧赤壁"},
       {1208, "小乔", "东风化雨"}, {1201, "孙权", "坐断东南"}}}},
    {"西凉飞将", 1, 110,
     {{{1301, "吕布", "天下无双"}, {1307, "华雄", "汜水连斩"}, {1302, "貂蝉", "闭月之舞"},
       {1304, "董卓", "酒池肉林"}, {1306, "华佗", "青囊妙手"}}}},
    {"河北群英", 7, 80,
     {{{1305, "袁绍", "诸侯会盟"}, {1307, "华雄", "汜水连斩"}, {1303, "张角", "黄天雷引"},
       {1308, "左慈", "遁甲天书"}, {1306, "华佗", "青囊妙手"}}}},
}};
// clang-format on

/// The hero who looks most like each of the players' heads (Resources/puppets/players.txt).
constexpr std::array HeadHeroes{1202, 1302, 1105, 1208, 1103, 1104, 1007, 1308, 1206, 1205, 1006, 1001};

/// An id is FirstComputerId + level * IdsPerLevel + team.
constexpr int IdsPerLevel = 100;

struct Stats {
    int level;
    int hp;
    int attack;
    int defence;
    int speed;
};

/// What a player's hero is expected to have, from docs/balance.md.
constexpr std::array<Stats, 8> Curve{{
    {1, 1300, 275, 105, 35},
    {10, 4300, 800, 370, 100},
    {19, 8200, 1550, 700, 210},
    {27, 13000, 2300, 1050, 320},
    {36, 18500, 3000, 1400, 420},
    {45, 24500, 3900, 1850, 550},
    {52, 31000, 4800, 2300, 680},
    {60, 43000, 6500, 3000, 900},
}};

/// On the straight line between two points of the curve. The last stretch goes on beyond its end.
int expected(int Stats::*stat, int level) {
    std::size_t next = 1;
    while (next + 1 < Curve.size() && Curve[next].level < level) ++next;
    const Stats& from = Curve[next - 1];
    const Stats& to = Curve[next];
    return from.*stat + (to.*stat - from.*stat) * (level - from.level) / (to.level - from.level);
}

/// Grows as a new player's team does.
int teamSize(int level) {
    return std::min(2 + (level - 1) / 4, LineUpSlots);
}

Unit unitOf(const Team& team, int slot, int level) {
    const Hero& hero = team.heroes[slot];
    const auto stat = [&](int Stats::*which) { return expected(which, level) * team.strength / 100; };
    return {.heroId = hero.id,
            .name = hero.name,
            .skills = hero.skill,
            .slot = slot,
            .hp = stat(&Stats::hp),
            .attack = stat(&Stats::attack),
            .defence = stat(&Stats::defence),
            .speed = stat(&Stats::speed)};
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
    return HeadHeroes[icon % HeadHeroes.size()];
}

}  // namespace server
