// The rules of battle against numbers worked out by hand, without a screen.
#include <gmock/gmock.h>

#include <deque>
#include <limits>

#include "battle/BuffList.h"
#include "battle/Damage.h"
#include "battle/Fighter.h"
#include "battle/Judging.h"
#include "battle/Souls.h"
#include "battle/Talk.h"
#include "data/SkillTool.h"
#include "tests/support/RuleTest.h"

namespace {

using engine::format;
using testing::ElementsAre;

constexpr int Huge = std::numeric_limits<int>::max();

// The rows fit a fifth of the attack, plus the excess over the defence at rising rates, plus 1%
// for each 100 of attack. So 300 against 250 is 60 + 55 = 115, and 3% makes 118. Without an excess
// only the fifth counts: 500 against 500 is 100 and 5%. The smallest rows still expect 1, and the
// last has to stop at Huge although attack minus defence overflows an int.
TEST(Damage, GrowsWithWhatExceedsTheDefence) {
    struct Case {
        int attack, defence, damage;
    };
    for (const Case& c : std::initializer_list<Case>{
             {1000, 400, 1023},
             {1000, 0, 1608},
             {500, 500, 105},
             {300, 250, 118},
             {100, 200, 20},
             {3, 100, 1},
             {0, 0, 1},
             {100, -50, 191},   // 20 + 55 + 115, and 1%
             {5000, 0, 13222},  // 1000 + 3990 in the bands + 2250 * 1.7, and 50%
             {Huge, -Huge, Huge},
         }) {
        EXPECT_EQ(plainHitDamage(c.attack, c.defence), c.damage) << c.attack << " against " << c.defence;
    }
    // 15 times 2'000'000'000 does not fit an int, so the product needs a wider type. The second
    // case, -99.5, is cut towards zero and not down to -100.
    EXPECT_EQ(percentOf(2'000'000'000, 15), 300'000'000);
    EXPECT_EQ(percentOf(199, -50), -99);
}

// Every buff made here has id 7, which lasts(7) asks for below. Sharing an id and even a name does
// not make one replace another: two of 加攻 with 30 and 20 give 50.
BUFF buff(const char* name, int value, int turns, int type = 1, const char* clock = buffclock::Turns) {
    return {.id = 7, .name = name, .stateType = clock, .value = value, .stateTurn = turns, .buffType = type};
}

TEST(Buffs, AddUpByName) {
    struct Case {
        std::vector<BUFF> buffs;
        BuffEffects effects;
        const char* icons;
    };
    // Icons follow the net sum, so +30 and -40 show only the icon for a loss. They are not in the
    // order of adding either: 减速 is added before 加防, yet the "2" of 加防 comes first. The sign of
    // the type decides what a clearing buff removes: 清除减益 takes the buffs of type -1 and 清除增益
    // those of type 1.
    for (const Case& c : std::initializer_list<Case>{
             {{buff("加攻", 30, 1), buff("加攻", 20, 1)}, {.addAD = 50}, "0"},
             {{buff("加攻", 30, 1), buff("减攻", 40, 1)}, {.addAD = -10}, "1"},
             {{buff("加速", 5, 1), buff("减防", 9, 1)}, {.addDP = -9, .addSD = 5}, "38"},
             {{buff("减速", 5, 1), buff("加防", 9, 1)}, {.addDP = 9, .addSD = -5}, "29"},
             {{buff("晕眩", 0, 1)}, {.isYunXuan = true}, ""},
             {{buff("睡眠", 0, 1)}, {.isShuiMian = true}, ""},
             {{buff("封印", 1, 1), buff("链接", 9, 1)}, {.isXDFY = true}, ""},
             {{buff("减攻", 1, 1, -1), buff("晕眩", 0, 1, -1), buff("加防", 4, 1), buff("清除减益", 0, 1)},
              {.addDP = 4},
              "2"},
             {{buff("减攻", 1, 1, -1), buff("加防", 4, 1), buff("清除增益", 0, 1, -1)}, {.addAD = -1}, "1"},
         }) {
        BuffList list;
        for (const BUFF& each : c.buffs) list.add(each, 1000);
        const BuffEffects effects = list.refresh();
        EXPECT_EQ(effects, c.effects) << c.buffs.back().name;
        EXPECT_EQ(effects.iconText(), c.icons);
    }
}

TEST(Buffs, CountOneLastTimeAsTheyRunOutByTheirOwnClock) {
    BuffList list;
    list.add(buff("加攻", 50, 2), 1000);
    // A tick of the other clock returns no packets and uses up none of the two turns, or the
    // bonuses below would end one turn sooner.
    EXPECT_TRUE(list.tick(buffclock::Actions).empty());
    std::vector<int> bonuses;
    for (int turn = 0; turn < 3; ++turn) {
        list.tick(buffclock::Turns);
        bonuses.push_back(list.refresh().addAD);
        // After the second tick lasts() is already false while refresh() still counts the 50; the
        // bonus is gone only with the third. Code that asks lasts() therefore sees the end one
        // tick before the effect stops.
        EXPECT_EQ(list.lasts(7), turn == 0);
    }
    EXPECT_THAT(bonuses, ElementsAre(50, 50, 0));
}

TEST(Buffs, HurtOrHealOverTime) {
    BuffList list;
    // These three take 10% of the amount given to add(), which is 200'000'000; multiplying first
    // would overflow an int. The -20 of 回春 is used as it stands, not as a percentage of 1000. 加攻
    // still yields a packet, with the value 0.
    for (const char* name : {"中毒", "灼烧", "出血"}) list.add(buff(name, 10, 1, -2), 2'000'000'000);
    list.add(buff("回春", -20, 1, 2), 1000);
    list.add(buff("加攻", 50, 1), 1000);
    std::vector<int> values;
    for (const HurtStrut& packet : list.tick(buffclock::Turns)) values.push_back(packet.value);
    EXPECT_THAT(values, ElementsAre(200'000'000, 200'000'000, 200'000'000, -20, 0));
}

TEST(Souls, AFullBarPaysThreeButOnlyAfterSomeoneActed) {
    Souls souls;
    // Each own action is worth 2, so the third fills the bar at 6, which pays 3 souls and empties
    // it. A turn in which nobody acted, or the enemy did, adds 1. In the nullopt case the bar
    // reaches 6 and stays there unpaid.
    for (int turn = 0; turn < 3; ++turn) souls = afterTurn(souls, Side::Own, Side::Own, 5);
    EXPECT_EQ(std::pair(souls.hunCount, souls.hunProgress), std::pair(3, 0));
    souls = afterTurn({0, 5}, Side::Own, std::nullopt, 5);
    EXPECT_EQ(std::pair(souls.hunCount, souls.hunProgress), std::pair(0, 6));
    souls = afterTurn({0, 4}, Side::Own, Side::Enemy, 5);
    EXPECT_EQ(std::pair(souls.hunCount, souls.hunProgress), std::pair(0, 5));
}

TEST(Talk, IsSplitIntoSpeakersAndTexts) {
    // Empty pieces are dropped, and so is ":丁", which has a colon but no speaker. "丙" without a
    // colon becomes a text with an empty speaker. Only the part up to the second colon is kept, so
    // "己" is lost.
    EXPECT_THAT(parseTalk("/我:甲//张飞-怒:乙/丙/:丁/曹操:戊:己/"),
                ElementsAre(TalkLine{"我", "甲"}, TalkLine{"张飞", "乙"}, TalkLine{"", "丙"}, TalkLine{"曹操", "戊"}));
}

/// Own units are a, b; the enemies are A to E. The actor, a, does 1023 with a plain hit on a defence of 400.
class JudgingTest : public RuleTest {
protected:
    struct Skill {
        const char* name = "技";
        const char* targets = "敌方前排";
        const char* mode = "正常";
        int hits = 1;
        int amount = 100;
        const char* key = "伤害值百分比";
        const char* state = "";
        const char* stateTargets = "被攻击者";
        int stateAmount = 0;
        const char* stateKey = "";
    };

    // Units land in units_ in this order: a and b are 0 and 1, and A to E are 2 to 6. The stats
    // are hit points, attack, defence and speed. Rows differ from team indexes: A and C share row
    // 0, B and E row 1, and D stands alone in row 2.
    JudgingTest() {
        enlist(Side::Own, 0, {"a", "蜀", "男", {1000, 1000, 0, 50}});
        enlist(Side::Own, 1, {"b", "魏", "女", {500, 100, 0, 0}});
        enlist(Side::Enemy, 0, {"A", "魏", "男", {900, 100, 400, 0}});
        enlist(Side::Enemy, 1, {"B", "蜀", "女", {100, 300, 300, 0}});
        enlist(Side::Enemy, 0, {"C", "吴", "男", {800, 300, 400, 0}});
        enlist(Side::Enemy, 2, {"D", "群", "男", {700, 200, 100, 0}});
        enlist(Side::Enemy, 1, {"E", "魏", "女", {600, 100, 100, 0}});
    }

    // The team index is the size of the team before the unit joins, so calls have to come in slot
    // order. judged() turns that index back into a letter.
    void enlist(Side side, int row, Fighter::Profile profile) {
        Fighters& team = (side == Side::Own ? field_.own : field_.enemy).alive;
        Fighter& unit = units_.emplace_back(std::move(profile));
        unit.setTeamType(side);
        unit.setTeamIndex(static_cast<int>(team.size()));
        unit.setRowIndex(row);
        team.push_back(&unit);
    }

    std::string picked(std::string_view rule, int caster = 0) const {
        std::string names;
        for (const Fighter* unit : getRolesByType(field_, units_[caster], rule)) names += unit->getRoleName();
        return names;
    }

    /// The packets of a's action, as in "A1023 A减防120": the target, a state other than the skill's tag, the value.
    std::string judged(const Skill& s, ActionKind kind = ActionKind::Skill) {
        // The table has to be written before getSkill() looks the skill up by its name. A state
        // chance of 100 and a duration of 2 are the same for every case.
        writeTable("HeloSkill_Set",
                   format(R"({"ID": 1, "SkillName": "%s", "Desc": "", "SP": 1, "CD": 1, "DoType": "%s", "AttType": "%s",
                              "HurtCount": %d, "HurtNum": "%d", "HurtNumSrc": "%s", "HurtType": "", "StateType": "%s",
                              "StateGL": "100", "StateDoType": "%s", "StateNum": "%d", "StateNumType": "%s",
                              "StateTurn": "2", "StateTurnType": "行动", "PlayNode": "", "SkillEffScale": 1.0,
                              "DHType": 1, "UpCsb": "", "DownCsb": ""})",
                          s.name, s.targets, s.mode, s.hits, s.amount, s.key, s.state, s.stateTargets, s.stateAmount,
                          s.stateKey));
        // Assigning in place keeps the address that field_.own.alive holds. The new unit is not
        // enlisted again, so its side and index are those of a fresh Fighter, and the expected "a"
        // packets need them to be the own side and 0.
        units_[0] = Fighter({"a", "蜀", "男", {1000, 1000, 0, 50}, SkillTool::getInstance()->getSkill(s.name)});
        const ZDAction action{.actionName = kind == ActionKind::Skill ? s.name : actionname::Attack,
                              .actionKind = kind};
        std::string text;
        for (const HurtStrut& packet : judgeAction(field_, units_[0], action).hurts) {
            text += format(" %c%s%d", (packet.teamType == Side::Own ? 'a' : 'A') + packet.teamIndex,
                           packet.state == hurtstate::Skill ? "" : packet.state.c_str(), packet.value);
        }
        // Drops the leading space. The check for empty text matters because substr(1) throws on an
        // empty string.
        return text.empty() ? text : text.substr(1);
    }

    /// Every draw gives the first choice, or passes.
    static void rollZeros() {
        engine::setRandomSource([] { return 0; });
    }

    // A deque, because field_ keeps pointers to these units and emplace_back on a deque leaves
    // earlier elements where they are. A vector could move them when it grows.
    std::deque<Fighter> units_;
    Battlefield field_;
};

TEST_F(JudgingTest, EachTargetRulePicksItsUnits) {
    Fighter fallen({"F"});
    field_.enemy.fallen = {&fallen};
    // Makes D the only wounded unit. 敌方血量最少 then picks D with 699 left although B has just 100 in
    // all, so the rule goes by what is missing and not by the plain number. With nobody hurt on
    // the own side, the first unit is taken.
    units_[5].setAddHP(-1);
    for (const auto& [rule, names] : std::initializer_list<std::pair<const char*, const char*>>{
             {"本人", "a"},         {"全体", "abABCDE"},   {"所有阵亡", "F"},     {"敌方阵亡", "F"},
             {"我方阵亡", ""},      {"我方全体", "ab"},    {"敌方随机", "ABCDE"}, {"敌方前排", "AC"},
             {"敌方后排", "D"},     {"敌方同列", "DE"},    {"敌方血量最少", "D"}, {"我方血量最少", "a"},
             {"敌方攻击最高", "B"}, {"敌方防御最高", "D"}, {"敌方魏国", "AE"},    {"敌方蜀国", "B"},
             {"敌方吴国", "C"},     {"敌方群雄", "D"},     {"敌方女性", "BE"},    {"我方男性", "a"},
             {"前排", ""},          {"敌方", ""},
         }) {
        EXPECT_EQ(picked(rule), names) << rule;
    }
    // The back row is the last one occupied: row 2 for the enemy, but row 1 for the own side,
    // which has nobody further back.
    EXPECT_EQ(picked("敌方后排", 2), "b") << "sides are seen from the caster";

    // Only C stands level with A, so one coin is tossed.
    willRoll({1, 0});
    EXPECT_EQ(picked("敌方单体"), "A");
    EXPECT_EQ(picked("敌方单体"), "C");
    field_.enemy.alive.clear();
    EXPECT_EQ(picked("敌方单体") + picked("敌方前排") + picked("敌方血量最少"), "");
}

TEST_F(JudgingTest, AKeyNamesAQuantityOfCasterOrTarget) {
    // A has 500 of its 900 hit points left, which separates the two life keys: 150% gives 750 of
    // the current and 1350 of the full amount. Keys without 百分比 ignore the 150 and return the
    // whole quantity, such as the defence of 400.
    units_[2].setAddHP(-400);
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, int>>{
             {"伤害值百分比", 1534},
             {"伤害值", 1023},
             {"释放者当前攻击力百分比", 1500},
             {"攻击力百分比", 150},
             {"生命值百分比", 1350},
             {"当前生命值百分比", 750},
             {"防御力", 400},
             {"释放者速度百分比", 300},
             {"", 0},
         }) {
        EXPECT_EQ(createHurtStruct(units_[0], units_[2], {.value = 150}, key).value, value) << key;
    }
}

TEST_F(JudgingTest, SkillsDealTheirPacketsInOrder) {
    rollZeros();
    // Repeated hits go through all targets once per round. A state on 被攻击者 follows each target's
    // own packet, while other states come after all the damage. After 被攻击者, 我方 means the target's
    // side, hence D. 吸血 returns half of the total 2046 as -1023. C has 800 hit points, so a hit of
    // 1023 spills 223 over to A and 0 to C itself. The last two rows set only a name, which is
    // enough to change the outcome.
    for (const auto& [skill, packets] : std::initializer_list<std::pair<Skill, const char*>>{
             {{.hits = 2, .amount = 50}, "A511 C511 A511 C511"},
             {{.targets = "我方全体", .amount = -80, .key = "释放者攻击力百分比", .state = "晕眩"}, "a-800 b-800"},
             {{.state = "减防", .stateAmount = 30, .stateKey = "防御力百分比"}, "A1023 A减防120 C1023 C减防120"},
             {{.state = "加攻", .stateTargets = "我方魏国"}, "A1023 C1023 b加攻0"},
             {{.state = "晕眩", .stateTargets = "被攻击者我方后排"}, "A1023 C1023 D晕眩0"},
             {{.targets = "敌方阵亡", .state = "晕眩", .stateTargets = "被攻击者我方全体"}, ""},
             {{.state = "吸血", .stateTargets = "释放者", .stateAmount = 50}, "A1023 C1023 a吸血-1023"},
             {{.targets = "敌方吴国", .state = "伤害溢出", .stateTargets = "敌方前排", .stateAmount = 100},
              "C1023 A伤害溢出223 C伤害溢出0"},
             {{.targets = "敌方吴国",
             .amount = 10,
             .state = "伤害溢出",
             .stateTargets = "敌方后排",
             .stateAmount = 100},
              "C102 D伤害溢出0"},
             {{.name = "苦肉计"}, "a150 A1023 C1023"},
             {{.name = "起兵反曹"}, "A2046 C1023"},
         }) {
        EXPECT_EQ(judged(skill), packets);
    }
    // As a plain turn the hit lands on one unit instead of the whole front row. A draw of 0 makes
    // that C, as in the test of 敌方单体.
    EXPECT_EQ(judged({.state = "减防", .stateAmount = 30, .stateKey = "防御力百分比"}, ActionKind::Turn),
              "C1023 C减防0");
}

TEST_F(JudgingTest, RandomHitsDrawATargetEach) {
    // One draw per hit, taken modulo the five living enemies: 4 is E, 5 wraps round to A, and 4 is
    // E again. Setting the state targets to 无 leaves no state to deal.
    willRoll({4, 5, 4});
    EXPECT_EQ(judged({.targets = "敌方随机", .mode = "随机", .hits = 3, .key = "攻击力", .stateTargets = "无"}),
              "E100 A100 E100");
}

TEST_F(JudgingTest, ALinkSharesTheDamageAndKeepsEverythingElse) {
    rollZeros();
    field_.enemy.linked = true;
    field_.enemy.alive.resize(3);
    // C's 1023 is split three ways into 341 each. The caster's own 150 is not shared, and 吸血 is
    // still reckoned from the undivided hit: 10% of 1023 is 102.
    EXPECT_EQ(
        judged({.name = "苦肉计", .targets = "敌方吴国", .state = "吸血", .stateTargets = "释放者", .stateAmount = 10}),
        "a150 A341 B341 C341 a吸血-102");
    // 2% of A's attack of 100 is 2, and a third of that would be 0, yet each linked unit takes at
    // least 1. The state stays with A, the unit that was aimed at.
    EXPECT_EQ(judged({.targets = "敌方魏国", .amount = 2, .key = "攻击力百分比", .state = "晕眩"}), "A1 B1 C1 A晕眩0");
}

TEST(Stance, FollowsTheReach) {
    const Stance home{{100, 200}, 0.75f, 10};
    const Stance target{{700, 350}, 0.5f, 31};
    struct Case {
        Side side;
        int reach;
        engine::Vec2 position;
        float scale;
    };
    // An ordinary reach stops 91 short of the target on the attacker's side, so 609 for own and
    // 791 for enemy, and takes over the target's height and scale. The named reaches are special
    // values of the same int that ignore the target: InPlace returns home, and PastCentre lies 75
    // beyond x = 525 in the direction of the attack, at 600 or 450.
    for (const Case& c : std::initializer_list<Case>{
             {Side::Own, 61, {609, 350}, 0.5f},
             {Side::Enemy, 61, {791, 350}, 0.5f},
             {Side::Own, reach::InPlace, {100, 200}, 0.75f},
             {Side::Own, reach::Centre, {524, 300}, 0.44f},
             {Side::Own, reach::PastCentre, {600, 300}, 0.44f},
             {Side::Enemy, reach::PastCentre, {450, 300}, 0.44f},
         }) {
        const Stance stance = strikingStance(c.side, c.reach, home, target);
        EXPECT_EQ(stance.targetPos, c.position) << c.reach;
        EXPECT_EQ(stance.actorScale, c.scale) << c.reach;
    }
}

}  // namespace
