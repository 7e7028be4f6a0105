/*
 * Tests the rules of items without opening a scene: how the catalogue derives an item from a name
 * or id, how counts, totals and heroes are stored, and how reward strings are drawn. The three
 * suite names are aliases of one fixture and merely group the tests. Random choices are scripted
 * with willRoll() before the call that draws. Where a test calls restart(), what follows is read
 * from the save and not from memory.
 */
#include <gmock/gmock.h>

#include "data/Equip2Tool.h"
#include "data/RoleTool.h"
#include "items/CBaseObject.h"
#include "items/Daoju_Baoshi.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "tests/support/RuleTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

std::vector<Role2*> ownedHeroes(const char* grade = "") {
    return RoleTool::getInstance()->getHeloByType("品质", grade);
}

using Catalogue = RuleTest;
using Inventory = RuleTest;
using Rewards = RuleTest;

TEST_F(Catalogue, DerivesIDsKeysAndPictures) {
    struct Expected {
        const char* name;
        int id;
        const char* saveKey;
        const char* file;
        int label;
    };
    // A fragment or book takes the id of its hero or equipment plus 1000000, while its save key
    // keeps the plain id: 401 becomes 1000401 and ZZS_401. A fragment shares its hero's picture, a
    // book does not use that of its equipment. The label is not the level: the level 7 ruby has
    // label 3.
    const Expected cases[] = {
        {"关羽", 12, "Role_12", "Role/t12.png", 0},
        {"关羽碎片", 1000012, "SP_12", "Role/t12.png", 0},
        {"1级红宝石", 101, "BS_101", "icon/icon101.png", 1},
        {"7级红宝石", 107, "BS_107", "icon/icon107.png", 3},
        {"火凤冠", 401, "DJ_401", "icon/icon401.png", 0},
        {"火凤冠制造书", 1000401, "ZZS_401", "icon/icon7034.png", 0},
        {"元宝", 2, "DJ_2", "icon/icon2.png", 0},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.name);
        const Daoju* item = getDaojuByName(expected.name);
        // The same object must be found by id and by name, since items are compared by address.
        EXPECT_EQ(getDaojuByID(expected.id), item);
        EXPECT_EQ(item->getSaveKey(), expected.saveKey);
        EXPECT_EQ(item->getFile(), expected.file);
        EXPECT_EQ(item->getLabel(), expected.label);
    }
    EXPECT_EQ(getDaojuByID(0), nullptr);
}

TEST_F(Catalogue, MakesFragmentsAndBooksFromTheirNames) {
    EXPECT_EQ(Daoju_SuiPian::named("关羽碎片").value().getSaveKey(), "SP_12");
    // This name points to no particular hero, yet it must yield fragments of one that can be
    // played.
    EXPECT_TRUE(Daoju_SuiPian::named("武将碎片").value().getHero()->isPlayable());
    EXPECT_EQ(Daoju_Book::named("火凤冠制造书").value().getSaveKey(), "ZZS_401");
    EXPECT_FALSE(Daoju_SuiPian::named("元宝碎片"));
    EXPECT_FALSE(Daoju_Book::named("神兵制造书")) << "no item has that type";
}

TEST_F(Catalogue, ReadsEquipmentAndGems) {
    std::vector<int> sockets;
    for (const auto* kind : getDaojusByType<Daoju_Equip>(itemtype::AllEquipment))
        sockets.push_back(kind->getBaoshiKong());
    EXPECT_THAT(sockets, ElementsAre(2, 3, 2, 5, 5, 4));
    EXPECT_EQ(findDaoju<Daoju_Equip>("环首刀")->getGrow(), BattleData{.ad = 80});
    EXPECT_EQ(findDaoju<Daoju_Baoshi>("1级绿宝石")->getAttrDesc(), "防御 +5");
}

TEST_F(Catalogue, AnUnknownNameCountsUnderItself) {
    // Besides a plain unknown name, these are leveled names that fail: a level out of range,
    // negative or missing, a thing that has no levels, or nothing after the level.
    for (const char* name : {"传国玉玺", "5J关羽", "-1J关羽", "J关羽", "2J元宝", "2J黄巾军", "2J", "40J装备"}) {
        const Daoju* item = getDaojuByName(name);
        // A second unknown name is looked up in between, so that the first item would lose its
        // count key if the two shared one object.
        getDaojuByName("another unknown name");
        EXPECT_EQ(addDaoju(item, 2)->getName(), "神秘道具") << name;
        EXPECT_EQ(store().getInt(name), 2) << name;
    }
    EXPECT_THAT(ownedHeroes(), IsEmpty());
}

TEST_F(Catalogue, ALeveledNameDrawsFromThatLevel) {
    // The rolls are set before the lookup because getDaojuByName() itself makes the draw.
    willRoll({3, 0});
    EXPECT_EQ(getDaojuByName("1J宝石")->getName(), "1级绿宝石");
    EXPECT_EQ(getDaojuByName("10J装备")->getName(), "布衣");
}

TEST_F(Inventory, KeepsCountsTotalsAndALog) {
    addDaojuByName(item::Silver, 5);
    EXPECT_TRUE(deleteDaojuByName(item::Silver, 2));
    EXPECT_TRUE(deleteDaojuByName(item::Silver, 3));
    EXPECT_EQ(getDaojuCountByNmme(item::Silver), 0);
    // Totals only grow: 5 gained stays 5 after spending, and the spent total is 2 + 3.
    EXPECT_EQ(store().getInt("获得银币"), 5);
    EXPECT_EQ(store().getInt("消耗银币"), 5);
    // The log line belongs to the first deletion, 5 - 2 = 3 left. A missing file reads as empty
    // text and fails the match.
    EXPECT_THAT(engine::files::read(engine::files::getWritablePath() + "localLogFile").value_or(""),
                HasSubstr("【 消耗银币x-2,剩 3】"));
}

TEST_F(Inventory, GrantsAsManyHeroesAsAreNamed) {
    // A count of zero or below grants nobody, so three heroes of grade A and two of grade C
    // remain. A name without a level gives grade C.
    EXPECT_EQ(addDaojuByName("2J关羽", 3)->getDesc(), "A级关羽");
    addDaojuByName("关羽", 2);
    addDaojuByName("2J关羽", 0);
    addDaojuByName("关羽", -4);

    restart();
    EXPECT_THAT(ownedHeroes("A"), SizeIs(3));
    EXPECT_THAT(ownedHeroes("C"), SizeIs(2));
}

TEST_F(Inventory, CannotSpendHeroesOrEquipment) {
    for (const char* name : {"关羽", "砍柴刀"}) {
        addDaojuByName(name, 2);
        // Heroes and equipment are separate records, not a number to lower; the refusal must leave
        // both of each in place.
        EXPECT_FALSE(deleteDaojuByName(name, 1)) << name;
    }
    restart();
    EXPECT_THAT(ownedHeroes(), SizeIs(2));
    EXPECT_THAT(Equip2Tool::getInstance()->getEquipByType("全部"), SizeIs(2));
}

TEST_F(Inventory, ARandomDrawItemTurnsIntoOneKind) {
    // One roll decides for the whole stack: all 4 become the same gem, and no total is kept under
    // the generic name.
    willRoll({1});
    EXPECT_EQ(addDaojuByName("1级宝石", 4)->getName(), "1级绿宝石");
    EXPECT_EQ(getDaojuCountByNmme("1级绿宝石"), 4);
    EXPECT_FALSE(store().contains("获得1级宝石"));

    addDaojuByName("0级随机", 1);
    EXPECT_EQ(getDaojuCountByNmme("0级随机"), 0);
}

TEST_F(Inventory, ListsStacksWholeAndOtherItemsSingly) {
    CBaseObject("1级红宝石*5").doGet();
    CBaseObject("初级晶石*2").doGet();
    std::vector<GiveInfo> stacks;
    for (const CBaseObject& stack : getObjectByTypes("宝石,打造晶石"))
        stacks.emplace_back(stack.getName(), stack.getCount());
    // The 5 gems come back as one entry, the 2 crystals as two entries of 1.
    EXPECT_THAT(stacks, ElementsAre(GiveInfo("1级红宝石", 5), GiveInfo("初级晶石", 1), GiveInfo("初级晶石", 1)));
}

TEST_F(Rewards, DrawByWeightAndTheFirstWeighsOneMore) {
    const GiveInfo a("A", 2);
    const GiveInfo b("B", 1);
    // Without a number of draws the weights play no part, and each entry is given once.
    EXPECT_THAT(GiveTool::getGivesByStrAndCount("A*2:3,B:1"), ElementsAre(a, b));
    EXPECT_THAT(GiveTool::getGivesByStrAndCount("", 3), IsEmpty());

    // The weights 3, 0 and 1 become 4, 0 and 1, since the first gets one more. Of the 5 shares,
    // rolls 0 to 3 fall to A and 4 to B; roll 5 wraps round to 0 and gives A. A missing weight
    // counts as 1.
    willRoll({0, 3, 4, 5, 0, 1});
    EXPECT_THAT(GiveTool::getGivesByStrAndCount("A*2:3,never:0,B", 4), ElementsAre(a, a, b, a));
    // With weight 0 the first entry still has its extra share, so rolls 0 and 1 give A and B.
    EXPECT_THAT(GiveTool::getGivesByStrAndCount("A*2:0,B", 2), ElementsAre(a, b));
}

TEST_F(Rewards, ASetGivesItsFixedItemsAndThenItsDraws) {
    writeTable("WJ_GiveSet", R"({"_Type": "宝箱", "_MustGet": "银币*9,元宝", "_CouldGet": "A,B"})");
    // A weighs 2 and B 1, so roll 2 is the last share and falls to B, after the fixed items.
    willRoll({2});
    EXPECT_THAT(GiveTool::getGiveFileByKey("宝箱", 1),
                ElementsAre(GiveInfo("银币", 9), GiveInfo("元宝", 1), GiveInfo("B", 1)));
    EXPECT_THAT(GiveTool::getGiveFileByKey("空箱", 1), IsEmpty());
}

}  // namespace
