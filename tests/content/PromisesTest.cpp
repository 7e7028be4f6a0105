// The size of the starter set, and what its tables promise one another beyond their references: who can be owned,
// which values a level reads, where the ladders end and how a player gets to what no button opens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/BUFFTool.h"
#include "data/DevelopmentTable.h"
#include "data/MoneyTree.h"
#include "data/RoleBattleString.h"
#include "data/SkillTool.h"
#include "data/Tower.h"
#include "framework/SceneNames.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/CangKu.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"
#include "modes/Campaign.h"
#include "modes/Exploration.h"
#include "modes/WorldBoss.h"
#include "tests/content/Checks.h"
#include "town/HuoDong_Set.h"
#include "town/ShopGood.h"
#include "town/TaskTool.h"

namespace content {
namespace {

using testing::Contains;
using testing::Each;
using testing::Ge;
using testing::IsEmpty;
using testing::Not;

/// The comma lists of a skill row, as they stand in the table.
struct SkillLists {
    std::string name;
    std::string states;
    // Keyed by column name, so that a failing check can say which column it read.
    std::map<std::string, std::string> lists;

    static SkillLists read(TableRow& row) {
        SkillLists skill{row.text("SkillName"), row.text("StateType"), {}};
        // Read as text although they hold numbers: a comma must stay visible, since the skills
        // test takes it as the sign of a list by level.
        for (const char* column : {"HurtNum", "StateGL", "StateNum", "StateTurn"})
            skill.lists[column] = row.text(column);
        return skill;
    }
};

// A row of the player levels. The last row's experience is weighed against the sum of all rows
// before it.
struct LevelRung {
    int level = 0;
    int experience = 0;
    std::map<std::string, int> caps;

    static LevelRung read(TableRow& row) {
        LevelRung rung{row.integer("_Level"), row.integer("_LevelExp"), {}};
        // The ladder test looks these names up with at(), which throws for a column that is not
        // listed here.
        for (const char* cap : {"_AddSpeed", "_FBSD", "_SLTTZ", "_MaxJFL"}) rung.caps[cap] = row.integer(cap);
        return rung;
    }
};

// A row of the VIP ladder. Its price is compared with the sum of the points that tasks grant, not
// with the price of the row before alone.
struct VipRung {
    int level = 0;
    int price = 0;

    static VipRung read(TableRow& row) { return {row.integer("VIP_Level"), row.integer("NextVIP_Price")}; }
};

// Both columns hold give strings, and the forging-book test takes either as a source: a book that
// a pack only may give counts as much as one it must give.
struct GiftPack {
    std::string mustGet;
    std::string couldGet;

    static GiftPack read(TableRow& row) { return {row.text("_MustGet"), row.text("_CouldGet")}; }
};

// A second view of the table that VipRung reads; each view takes just the columns its test needs.
struct VipPack {
    std::string gives;

    static VipPack read(TableRow& row) { return {row.text("VIP_VipGives")}; }
};

// The day is one integer, year first, then month and day, so that comparing numbers compares
// dates: 20361231 is greater than 20351231.
struct FeastDay {
    int day = 0;

    static FeastDay read(TableRow& row) { return {row.integer("feastDay")}; }
};

// Finds the first row that matches both the step and the level. A missing row throws, which fails
// the calling test and lets callers bind a reference without a null check. The reference points
// into the table itself, so it is valid only as long as the table's rows are.
const DevelopmentRow& developmentRow(const std::string& step, int level) {
    for (const DevelopmentRow& row : developmentTable()) {
        if (row.type == step && row.level == level) return row;
    }
    throw std::out_of_range(step + " has no row " + std::to_string(level));
}

int countOf(const std::vector<GiveInfo>& lines, const std::string& name) {
    int count = 0;
    // Lines that repeat a name add up: counts of 100 and 50 under one name give 150. A name that
    // is absent gives 0, so callers that need the item must ask for more than that.
    for (const GiveInfo& line : lines) count += line.name == name ? line.count : 0;
    return count;
}

// The size of the starter set, as docs/adding.md ("The starter set") and README.md promise it. These numbers hold
// content, not rules: to ship more, change them here together with those promises.
const std::map<std::string, int> HeroesOfEachKingdom = {{"魏", 8}, {"蜀", 8}, {"吴", 8}, {"群", 8}};
// The position is the chapter's index and the length is the number of chapters promised, here six.
// Adding an entry therefore promises another chapter as well as its stages.
const std::vector<int> StagesOfEachChapter = {8, 8, 8, 8, 8, 8};
// Read in the same way: three towers, in table order, with fifteen floors each.
const std::vector<int> FloorsOfEachTower = {15, 15, 15};
constexpr int MoneyTreeLevels = 5;
constexpr int ExplorationAreas = 4;
constexpr int PlayerLevels = 60;

/// Compares a count of the shipped tables with its promise, and says so when they differ.
void expectPromise(std::size_t count, std::size_t promised, const std::string& what) {
    // An expectation rather than an assertion, so that one run reports every count that differs.
    // The message asks for the running test's info, which is null outside a test, so call this
    // from a test body only.
    EXPECT_EQ(count, promised) << "the starter set promises " << promised << " " << what << ". This holds the size "
                               << "of the content, not a rule: to ship another, change the number at the top of "
                               << "tests/content/PromisesTest.cpp together with the promise in docs/adding.md "
                               << "(\"The starter set\") and README.md, and in the name of this test, "
                               << testing::UnitTest::GetInstance()->current_test_info()->name()
                               << ", where it says the count";
}

// Counts the playable heroes by kingdom in one pass over the hero table, then compares every size
// with the constants above. Between the two it checks that bosses, money-tree enemies and the lord
// exist as heroes but are not playable.
TEST_F(Content, HasThirtyTwoHeroesEightToAKingdomAndTheModesTheirSize) {
    std::map<std::string, int> byKingdom;
    std::set<std::string> skills;
    for (const Daoju_Role& hero : table<Daoju_Role>("WJ_Helo")) {
        SCOPED_TRACE(hero.getName());
        EXPECT_FALSE(contains(hero.getName(), itemtype::Fragment)) << "its fragments' name would be ambiguous";
        EXPECT_LT(hero.getDaojuID(), 214748);
        const BattleData& grow = hero.getGrow();
        // The inner parentheses keep the macro from splitting the braced list at its commas. A
        // single stat of 2 fails the check.
        EXPECT_THAT((std::vector{grow.getHP(), grow.getAD(), grow.getDP(), grow.getSD()}), Each(Ge(3)));
        // The checks above hold for bosses and other unplayable units too; what follows counts
        // only heroes that can be owned. Moving this line up would exempt the others from the
        // checks on name and growth.
        if (!hero.isPlayable()) continue;
        ++byKingdom[hero.getGuo()];
        // insert() reports false in its second member when the skill is already in the set, so the
        // later of two heroes sharing a skill is the one reported.
        EXPECT_TRUE(skills.insert(hero.getSkills()).second) << "another hero has the skill " << hero.getSkills();
    }
    for (const auto& [kingdom, promised] : HeroesOfEachKingdom) {
        // Indexing adds a kingdom that has no hero with a count of 0, so it is reported as 0
        // against its promise.
        expectPromise(byKingdom[kingdom], promised, "playable heroes of " + kingdom);
    }
    // Must follow the loop above, after which every promised kingdom is a key. A fifth key can
    // then only come from a hero whose kingdom is not in the promise, even if a promised one had
    // no heroes.
    EXPECT_EQ(byKingdom.size(), HeroesOfEachKingdom.size()) << "a hero of no kingdom";

    // Who is fought or plays the lord is no hero to own, to draw or to list in the atlas.
    std::vector<std::string> notOwnable = {"我"};
    // A boss is stored as a battle unit string, so its name has to be parsed out before the hero
    // table can be asked for it.
    for (const worldboss::Boss& boss : table<worldboss::Boss>("SJBoss_Boss")) {
        notOwnable.push_back(RoleBattleString::parse(boss.unit).name);
    }
    for (const moneytree::Level& level : moneytree::levels()) notOwnable.push_back(level.enemy);
    for (const std::string& name : notOwnable) {
        const Daoju_Role* hero = findDaoju<Daoju_Role>(name);
        // A name that the hero table lacks fails too, as the null pointer ends the condition
        // first.
        EXPECT_TRUE(hero && !hero->isPlayable()) << name;
    }

    const std::vector<campaign::Chapter>& chapters = campaign::chapters();
    expectPromise(chapters.size(), StagesOfEachChapter.size(), "chapters");
    // A wrong number of chapters is already reported above; stopping at the shorter list keeps
    // both indices in range and still compares the chapters they share.
    for (std::size_t chapter = 0; chapter < std::min(chapters.size(), StagesOfEachChapter.size()); ++chapter) {
        expectPromise(chapters[chapter].stageCount, StagesOfEachChapter[chapter],
                      "stages of " + chapters[chapter].name);
    }
    const std::vector<tower::Tower>& towers = tower::towers();
    expectPromise(towers.size(), FloorsOfEachTower.size(), "towers");
    for (std::size_t tower = 0; tower < std::min(towers.size(), FloorsOfEachTower.size()); ++tower) {
        expectPromise(towers[tower].floorCount, FloorsOfEachTower[tower], "floors of " + towers[tower].name);
        // Floors are looked up from 0, so a tower of 15 has its top floor at 14.
        EXPECT_TRUE(tower::findFloor(towers[tower].floorTable, towers[tower].floorCount - 1))
            << "the top floor has no row";
    }
    expectPromise(moneytree::levels().size(), MoneyTreeLevels, "money-tree levels");
    expectPromise(exploration::areas().size(), ExplorationAreas, "exploration areas");
    // Counts rows only. That their level numbers follow one another without a gap is checked with
    // the ladders.
    expectPromise(table<LevelRung>("WJ_UserLevel").size(), PlayerLevels, "player levels");
}

TEST_F(Content, EveryPlayableHerosFragmentsDropInSomeStage) {
    std::set<std::string> dropped;
    for (std::size_t chapter = 0; chapter < campaign::chapters().size(); ++chapter) {
        // joinedWithChapter() below is given the stage alone, so the chapter has to be entered
        // before its stages are joined. Without this call their rewards would not be those of the
        // chapter being walked.
        campaign::enterChapter(static_cast<int>(chapter));
        for (const campaign::Stage& stage : table<campaign::Stage>(campaign::chapters()[chapter].stageTable)) {
            for (const GiveInfo& line : GiveTool::getGivesByStrAndCount(campaign::joinedWithChapter(stage).rewards)) {
                dropped.insert(line.name);
            }
        }
    }
    for (const Daoju_Role& hero : table<Daoju_Role>("WJ_Helo")) {
        if (!hero.isPlayable()) continue;
        // The match is on the full item name, the hero's name followed by the fragment suffix, so
        // the fragments of another hero do not count.
        EXPECT_TRUE(dropped.contains(hero.getName() + itemtype::Fragment))
            << "no stage drops the fragments of " << hero.getName() << ", so a player can only buy or draw the hero";
    }
}

// docs/balance.md promises it, whatever a shop may sell besides: a player who never trades soul beads still forges.
TEST_F(Content, EveryForgingBookComesFromTheCampaignAGiftPackOrAVipPack) {
    // Holds names without counts: one copy from any source is enough. Shops are left out on
    // purpose of this set, so a book that only they sell fails below.
    std::set<std::string> given;
    const auto give = [&given](const std::string& text) {
        for (const GiveInfo& line : GiveTool::getGivesByStrAndCount(text)) given.insert(line.name);
    };
    for (std::size_t chapter = 0; chapter < campaign::chapters().size(); ++chapter) {
        campaign::enterChapter(static_cast<int>(chapter));
        // Star chests belong to the chapter's own row, so they are read once per chapter, beside
        // the rewards of its stages.
        for (const campaign::StarChest& chest : campaign::parseChests(campaign::chapters()[chapter].chests)) {
            give(chest.reward);
        }
        for (const campaign::Stage& stage : table<campaign::Stage>(campaign::chapters()[chapter].stageTable)) {
            give(campaign::joinedWithChapter(stage).rewards);
        }
    }
    for (const GiftPack& pack : table<GiftPack>("WJ_GiveSet")) {
        give(pack.mustGet);
        give(pack.couldGet);
    }
    for (const VipPack& pack : table<VipPack>("WJ_VIP")) give(pack.gives);
    for (const Daoju* item : DaojuTool::getInstance()->getAllDaojus()) {
        // The cast gives null for every item that is not a forging book, which leaves just the
        // books to check.
        if (!item->as<Daoju_Book>()) continue;
        EXPECT_TRUE(given.contains(item->getName())) << "nothing but a shop gives " << item->getName();
    }
}

TEST_F(Content, ItemsKeepToTheirKindsColoursAndLevels) {
    const std::vector<const Daoju*> listed = CangKu::getObjectByType("道具");
    for (const Daoju* item : DaojuTool::getInstance()->getAllDaojus()) {
        if (item->isMystery()) continue;
        SCOPED_TRACE(item->getName());
        EXPECT_GE(item->getDaojuID(), 1);
        // Divine equipment is exempt from the limits on type, level and number below; ordinary
        // pieces must keep all three.
        if (const auto* equipment = item->as<Daoju_Equip>(); equipment && !equipment->isDivine()) {
            EXPECT_THAT(splitByString(itemtype::AllEquipment, ","), Contains(item->getType()));
            EXPECT_LE(equipment->getEquipLevel(), 40);
            EXPECT_LT(item->getDaojuID(), 214748);
        }
        if (item->getType() == itemtype::Gem) {
            // The hundreds name the colour, in the order of the sockets' pictures.
            const std::vector<std::string> colours = {"", "红", "绿", "蓝", "黄"};
            // Integer division drops the level digits: 203 / 100 is 2, which picks 绿. The empty
            // first entry of the list shifts the colours so that they start at 1.
            const int colour = item->getDaojuID() / 100;
            // An assertion, because a colour outside 1 to 4 would index past the list or pick its
            // empty entry on the next line.
            ASSERT_TRUE(colour >= 1 && colour <= 4) << item->getDaojuID();
            EXPECT_TRUE(contains(item->getName(), colours[colour] + itemtype::Gem)) << item->getDaojuID();
        }
    }
    for (const char* colour : {"红", "绿", "蓝", "黄"}) {
        for (int level = 1; level <= 3; ++level) {
            // Builds all twelve names from level and colour, so a missing gem is found here even
            // though the loop over the items could not notice it.
            EXPECT_TRUE(findDaoju(std::to_string(level) + "级" + colour + itemtype::Gem)) << level << colour;
        }
    }
    // Counters are spent and granted but never shown as things that one has.
    for (const char* counter : {item::Experience, item::Level, item::ExperienceNeeded, item::VipPoints}) {
        EXPECT_THAT(listed, Not(Contains(findDaoju(counter)))) << counter;
    }
}

TEST_F(Content, SkillsReadOneValueAndBetweenThemUseEveryRuleAndState) {
    std::set<std::string> states;
    // Keeps the states as the table writes them, by skill name. The second loop walks the parsed
    // skills and looks them up here, so the raw rows have to be read first.
    std::map<std::string, std::string> statesOf;
    for (const SkillLists& skill : table<SkillLists>("HeloSkill_Set")) {
        statesOf[skill.name] = skill.states;
        for (const auto& [column, text] : skill.lists) {
            EXPECT_FALSE(contains(text, ",")) << skill.name << "'s " << column << " lists levels, but all are level 1";
        }
        for (const std::string& state : splitByString(skill.states, ",")) states.insert(state);
    }
    std::set<std::string> rules;
    for (const HeloSkill& skill : SkillTool::getInstance()->getAllSkill()) {
        SCOPED_TRACE(skill.getSkillName());
        // Compares two truths, so it fails both ways: a heal with a positive amount, and a
        // negative amount on a skill that does not heal.
        EXPECT_EQ(skill.getHurtNum() < 0, skill.getHurtType() == "治疗") << "a heal is a negative amount";
        if (skill.getDHType() == 2) {
            EXPECT_EQ(skill.getStateGL(), 100) << "its animation needs the state";
            EXPECT_THAT(statesOf[skill.getSkillName()], Not(IsEmpty()));
            for (const std::string& state : splitByString(statesOf[skill.getSkillName()], ",")) {
                EXPECT_TRUE(BUFFTool::getInstance()->getBuff(state)) << "its state " << state << " is no buff";
            }
        }
        // Pools the targeting texts of the hit and of the state, so a keyword counts as used when
        // either of them holds it.
        for (const std::string& text : {skill.getDoType(), skill.getStateDoType()}) rules.insert(text);
    }
    const HeloSkill* dragon = SkillTool::getInstance()->getSkill("青龙斩");
    ASSERT_TRUE(dragon);
    EXPECT_LE(dragon->getSP(), 9);
    EXPECT_GE(dragon->getCD(), 3);
    EXPECT_TRUE(contains(dragon->getDoType(), "单体") && dragon->getHurtCount() == 1) << "one target";

    for (const char* keyword : {"本人", "全体", "随机", "单体", "前排", "后排", "血量最少", "攻击最高", "魏国", "蜀国",
                                "吴国", "群雄", "女性", "男性"}) {
        // Looks for the keyword inside the rule, since one rule may hold several of them.
        EXPECT_TRUE(std::ranges::any_of(rules, [&](const std::string& rule) { return contains(rule, keyword); }))
            << "no skill picks by " << keyword;
    }
    for (const BUFF& buff : BUFFTool::getInstance()->getAllBUFF()) {
        // The reverse of the check on the states above: there a state must be a buff, here a buff
        // must be caused by some skill.
        EXPECT_TRUE(states.contains(buff.name)) << "no skill causes " << buff.name;
        for (const char* name : {"加血", "吸血", "伤害溢出", "技能", "回合", "行动"}) {
            EXPECT_NE(buff.name, name) << "the battle gives this name another meaning";
        }
    }
}

TEST_F(Content, TheLaddersAscendAndEndOutOfReach) {
    const std::vector<LevelRung>& levels = table<LevelRung>("WJ_UserLevel");
    // front() and back() below need at least one row, so an empty table has to end the test here.
    ASSERT_THAT(levels, Not(IsEmpty()));
    int experienceBelowTheTop = 0;
    for (std::size_t rung = 0; rung + 1 < levels.size(); ++rung) {
        EXPECT_EQ(levels[rung + 1].level, levels[rung].level + 1);
        // Adds up every rung but the last. With 100, 200 and 300 the sum is 300, and a last rung
        // of exactly 300 would fail, as the comparison is strict.
        experienceBelowTheTop += levels[rung].experience;
    }
    EXPECT_GT(levels.back().experience, experienceBelowTheTop) << "the last level must not be passed";
    for (const char* cap : {"_FBSD", "_SLTTZ", "_MaxJFL"}) EXPECT_GT(levels.front().caps.at(cap), 0) << cap;

    std::map<std::string, int> topUpGranted;
    for (const char* tasks : {MainTaskTable, "CJRW_MRRW"}) {
        for (const Task& task : TaskTool::getInstance()->getAllTasks(tasks)) {
            // Sums over all tasks of a table. Tasks without top-up points add 0, but still create
            // the table's entry.
            topUpGranted[tasks] += countOf(task.rewards, item::VipPoints);
        }
    }
    const std::vector<VipRung>& vip = table<VipRung>("WJ_VIP");
    ASSERT_THAT(vip, Not(IsEmpty()));
    for (std::size_t rung = 0; rung + 1 < vip.size(); ++rung) {
        EXPECT_EQ(vip[rung + 1].level, vip[rung].level + 1);
        // Strictly rising: two rows with the same price fail.
        EXPECT_LT(vip[rung].price, vip[rung + 1].price);
    }
    EXPECT_GT(topUpGranted[MainTaskTable], 0) << "main-line tasks are the only way to VIP levels";
    EXPECT_EQ(topUpGranted["CJRW_MRRW"], 0) << "granted every day, it would pass every VIP row in time";
    // The sum covers every main-line task, so even a player who finishes them all stays short of
    // the last row's price.
    EXPECT_GT(vip.back().price, topUpGranted[MainTaskTable]) << "the last VIP row must not be passed";

    for (const DevelopmentRow& row : developmentTable()) {
        // A cost that is blank or parses to nothing would make the step free.
        EXPECT_THAT(GiveTool::getGivesByStrAndCount(row.cost), Not(IsEmpty())) << row.type << row.level;
    }
    // Only the last row is read, so the table has to stay in date order for this to speak of the
    // latest holiday.
    EXPECT_GE(table<FeastDay>("WJ_FeastDay").back().day, 20361231) << "the holidays run ten years ahead";
}

TEST_F(Content, TheFirstStarAndTheThirdAdvancementAreWithinANewPlayersMeans) {
    // A row is numbered by the level one stands on: row 0 leads to the first star, and row 2 below
    // to the third advancement.
    const DevelopmentRow& star = developmentRow(StarUpStep, 0);
    const DevelopmentRow& advancement = developmentRow(AdvancementStep, 2);
    // The hero's name is passed because fragments are his own: the limits below expect them under
    // 关羽 and the suffix.
    const std::vector<GiveInfo> starMaterials = star.materialsFor("关羽");
    const std::vector<GiveInfo> advancementMaterials = advancement.materialsFor("关羽");
    EXPECT_LE(countOf(starMaterials, item::StarStone), 5);
    // The stones must be the first entry of the row's materials, and joining the hero's share must
    // neither add to them nor lose any.
    EXPECT_EQ(countOf(starMaterials, item::StarStone), GiveTool::getGivesByStrAndCount(star.mate).front().count);
    const std::map<std::string, int> most = {
        {item::AdvancementStone, 1}, {item::RefiningStone, 50}, {std::string("关羽") + itemtype::Fragment, 50}};
    for (const GiveInfo& line : advancementMaterials) {
        // The map is also the full list of what may be asked: a fourth material fails here, before
        // at() could throw for it.
        ASSERT_TRUE(most.contains(line.name)) << line.name;
        EXPECT_LE(line.count, most.at(line.name)) << line.name;
    }
    EXPECT_THAT(star.costWJ, IsEmpty()) << "no hero is consumed";
    EXPECT_THAT(advancement.costWJ, IsEmpty()) << "no hero is consumed";
    const int silver = countOf(GiveTool::getGivesByStrAndCount(star.cost), item::Silver) +
                       countOf(GiveTool::getGivesByStrAndCount(advancement.cost), item::Silver);
    // One purse pays for both steps: 15000 and 25000 together just pass.
    EXPECT_LE(silver, 40000);

    const Daoju_Equip* knife = findDaoju<Daoju_Equip>("砍柴刀");
    const Daoju_Equip* cloth = findDaoju<Daoju_Equip>("布衣");
    ASSERT_TRUE(knife && cloth);
    EXPECT_NE(knife->getType(), cloth->getType()) << "both are worn at once";
    // One sum checks both pieces: with no level below 0, it is 0 only when each of them is.
    EXPECT_EQ(knife->getEquipLevel() + cloth->getEquipLevel(), 0) << "a new player wears them";
}

TEST_F(Content, WhatNoButtonOpensAndWhatIsSpentCanBeReached) {
    std::set<std::string> reached;
    for (const HuoDong_Set& event : allEvents()) {
        // A limited event may be closed when a player needs the screen, so only standing ones
        // count. An event without a table has no rows to follow.
        if (event.isLimited || event.dataSrc.empty()) continue;
        for (const Task& row : TaskTool::getInstance()->getAllTasks(event.dataSrc)) reached.insert(row.goTo);
    }
    for (const char* screen : {scene::WorldBoss, scene::HeroDecomposition, scene::HeroAttributes}) {
        EXPECT_TRUE(reached.contains(screen)) << "no standing event leads to " << screen;
    }

    // Two sets, because currencies must be in the items tab of the ordinary shop, while the other
    // goods may be in either shop and under any tab.
    std::set<std::string> soldInItemsTab;
    std::set<std::string> sold;
    for (const char* shop : {ShopTable, MysteryShopTable}) {
        for (const ShopGood& good : table<ShopGood>(shop)) {
            for (const GiveInfo& line : good.contents()) {
                sold.insert(line.name);
                // The view makes this a comparison of text; two plain character pointers would be
                // compared by address.
                if (std::string_view(shop) == ShopTable && good.type == "道具") soldInItemsTab.insert(line.name);
            }
        }
    }
    // The "+" beside each currency opens that tab.
    for (const char* name : {item::Silver, item::Ingots, item::RiceBall}) {
        EXPECT_TRUE(soldInItemsTab.contains(name)) << name;
    }
    for (const char* name :
         {item::AttributePill, item::RenameCard, "体力洗点卡", "力量洗点卡", "耐力洗点卡", "敏捷洗点卡"}) {
        EXPECT_TRUE(sold.contains(name)) << "no shop sells " << name;
    }
}

}  // namespace
}  // namespace content
