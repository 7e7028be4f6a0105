/*
 * Checks the rules of owned heroes, equipment and skills against the saved text, without opening a
 * screen. Most cases make heroes with doGetRole and pieces with newPiece, change them, then call
 * restart and find them again by ID, since what counts is what comes back from the store. An
 * object's ID is its item's ID times 10000 plus its slot: item 12 in slot 0 is 120000, and item
 * 301 is 3010000. Slots are used again after a deletion, so several cases guard against an old ID
 * or pointer reaching a newcomer. Random draws are fixed beforehand with willRoll.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "data/Equip2Tool.h"
#include "data/LineUp.h"
#include "data/RoleTool.h"
#include "data/SkillTool.h"
#include "items/Daoju_Baoshi.h"
#include "items/Inventory.h"
#include "tests/support/RuleTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The pointer is borrowed: the shared_ptr made here is gone on return, and the piece lives on
// through what doGet stored. After a restart it must be looked up again by ID.
Equip2* newPiece(const char* name) {
    const std::shared_ptr<Equip2> piece = Equip2::createNew(getDaojuByName(name));
    piece->doGet();
    return piece.get();
}

// Asks the registry anew at each call, so it also finds the objects that a restart has loaded in
// place of the earlier ones.
Role2* heroByID(int objectID) {
    return RoleTool::getInstance()->getRoleByID(objectID);
}

// Keeps the order of the list it is given, so a comparison with ElementsAre checks the sorting as
// well as the filter.
std::vector<int> heroIDs(const char* kind = "全部", const char* value = "") {
    std::vector<int> ids;
    for (const Role2* hero : RoleTool::getInstance()->getHeloByType(kind, value)) ids.push_back(hero->getObjectID());
    return ids;
}

/// A memory image as an older build saved it.
CUserDefault::Data image(std::size_t size, const std::map<int, int>& ints, int nameOffset = 0, const char* name = "") {
    CUserDefault::Data bytes(size);
    // Each value is copied as raw bytes in the machine's own order, which is how a structure lies
    // in memory. The name goes in without its terminator and relies on the zero bytes around it.
    for (const auto& [offset, value] : ints) std::memcpy(&bytes[offset], &value, sizeof value);
    std::memcpy(&bytes[nameOffset], name, std::strlen(name));
    return bytes;
}

using Hero = RuleTest;
using Equipment = RuleTest;
using Skill = RuleTest;

TEST_F(Hero, IsSavedWithItsDrawnAptitudesAndSurvivesARestart) {
    willRoll({10, 29, 30, 1});
    doGetRole("黄盖", 3);
    // The four numbers from 90 on are the aptitudes for health, attack, speed and defence, in that
    // order. After the name come 0 stars, the flag, label 3 and a skill name that is empty here,
    // which is why the text ends in a comma.
    const char* saved = "13,130000,0,0,0,0,0,90,35,8,30,0,0,0,0,0,0,0,0,0,0,0,0,0,黄盖,0,0,3,";
    EXPECT_EQ(store().getString("SaveRole_13_0"), saved);

    restart();
    EXPECT_EQ(heroByID(130000)->getRoleData()->getSaveStr(), saved);
    // An item that cannot become an owned hero yields null, so callers have to check before they
    // use the result.
    EXPECT_EQ(doGetRole("元宝", 0), nullptr);
    EXPECT_EQ(doGetRole("黄巾军", 0), nullptr);
}

TEST_F(Hero, GetsItsStatsFromLevelStarsGrowthPointsAndEquipment) {
    setDaojuByName(item::Level, 10);
    Role2* hero = doGetRole("关羽", 4);
    hero->getRoleData()->star = 2;
    // Handing the record back makes the score take in the stars that were written into it
    // directly.
    hero->setRoleData(hero->getRoleData());
    EXPECT_EQ(hero->getScore(), 959);
    EXPECT_EQ(hero->createRoleBattleData(), "关羽:1680,240,184,48:青龙斩");

    hero->addAtter({.ad = 10});
    hero->putOnEquip2(newPiece("砍柴刀"));
    // The ten points put into attack raise it from 240 to 290, and the blade adds 30 attack and 10
    // defence on top.
    EXPECT_EQ(hero->getDataWithEquip(), (BattleData{1680, 290 + 30, 184 + 10, 50}));
    EXPECT_EQ(hero->getScore(), 959) << "the score waits to be renewed";

    const Role2* weak = doGetRole("黄盖", 1);
    EXPECT_EQ(weak->getGrowData(), (BattleData{55, 27, 16, 4}));
    EXPECT_EQ(weak->getGrowData(2), (BattleData{70, 35, 21, 6}));
    // Above 4 the argument counts as 4.
    EXPECT_EQ(weak->getGrowData(5), weak->getGrowData(4));
    EXPECT_EQ(doGetRole("关羽", 1)->getSkill(), nullptr);
}

TEST_F(Hero, TakesTheLowestFreeSlotAndNeverAnothers) {
    Role2* first = doGetRole("关羽", 0);
    doGetRole("关羽", 1);
    // This frees slot 0 while slot 1 stays taken, so the next hero gets 120000 and not 120002.
    first->deleteData();
    EXPECT_EQ(doGetRole("关羽", 2)->getObjectID(), 120000);
    EXPECT_EQ(getDaojuCountByNmme("关羽"), 2);

    // The count now says none although two heroes exist. The slot must be chosen by what is really
    // taken: going by the count would give 120000 again and overwrite a hero.
    setDaojuByName("关羽", 0);
    EXPECT_EQ(doGetRole("关羽", 3)->getObjectID(), 120002);
    restart();
    EXPECT_THAT(heroIDs(), ElementsAre(120000, 120001, 120002));
}

TEST_F(Hero, OnceDeletedFreesItsEquipmentAndCannotHarmItsSuccessor) {
    Role2* gone = doGetRole("关羽", 0);
    Equip2* blade = newPiece("砍柴刀");
    gone->putOnEquip2(blade);
    gone->deleteData();
    EXPECT_EQ(blade->getPutRole(), nullptr);

    doGetRole("关羽", 4)->putOnEquip2(blade);
    // The deleted hero and his successor share the ID 120000. Wearing, saving and deleting through
    // the old pointer must all do nothing, or the successor would lose the blade, his record or
    // his place.
    gone->putOnEquip2(blade);
    gone->saveData();
    gone->deleteData();
    // This hero was created but never added to the player's heroes, so deleting him must not
    // remove the saved 关羽 either.
    Role2::createNewRole(getDaojuByName("关羽"), 1)->deleteData();
    EXPECT_EQ(gone->getName(), "关羽");

    restart();
    ASSERT_THAT(heroIDs(), ElementsAre(120000));
    EXPECT_EQ(heroByID(120000)->getLabel(), 4);
    EXPECT_NE(heroByID(120000)->getEquip2(0), nullptr);
}

TEST_F(Hero, OfADroppedRegistryLeavesTheRestoredSaveAlone) {
    Role2* hero = doGetRole("关羽", 0);
    Equip2* blade = newPiece("砍柴刀");
    store().clear();
    // The objects outlive their registry, and the store has just been emptied as if for another
    // save. Changing them now must write nothing, or old heroes would turn up in it.
    dropOwnedInstances();

    hero->addAtter({.hp = 1});
    EXPECT_FALSE(blade->doHolte());
    EXPECT_EQ(store().size(), 0U);
}

TEST_F(Hero, TakesAPieceFromItsWearerAndDropsItsOwn) {
    Role2* giver = doGetRole("关羽", 0);
    Role2* taker = doGetRole("黄盖", 0);
    Equip2* better = newPiece("环首刀");
    Equip2* worse = newPiece("砍柴刀");
    giver->putOnEquip2(better);
    taker->putOnEquip2(worse);
    taker->putOnEquip2(newPiece("战靴"));
    // One call makes three changes: the giver loses the better blade, the taker's own blade comes
    // off, and the new one goes into slot 0. The boots in slot 3 stay.
    taker->putOnEquip2(better->getObjectID());
    EXPECT_EQ(worse->getPutRole(), nullptr);
    EXPECT_EQ(better->getPutRole(), taker);
    // The worse blade is no longer worn. Taking it off by ID must not empty the slot that the
    // better one has filled.
    taker->takeOffEquip2(worse->getObjectID());

    restart();
    EXPECT_THAT(heroByID(120000)->getRoleData()->equipIDs, ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(heroByID(130000)->getRoleData()->equipIDs, ElementsAre(3020000, 0, 0, 3040000));
    EXPECT_EQ(Equip2Tool::getInstance()->getEquip2ByID(3020000)->getPutRole(), heroByID(130000));
}

TEST_F(Hero, ListsFilterAndSortingLasts) {
    // Gives 120000 one star and label 2, 130000 three stars and label 4, and 120001 two stars and
    // label 3. The lists below follow from these numbers.
    for (const int star : {1, 3, 2}) doGetRole(star == 3 ? "黄盖" : "关羽", star + 1)->getRoleData()->star = star;
    EXPECT_THAT(heroIDs("阵营", "吴"), ElementsAre(130000));
    EXPECT_THAT(heroIDs("品质", "S"), ElementsAre(120001));
    EXPECT_THAT(heroIDs("品质", "全部"), ElementsAre(120000, 130000, 120001));
    EXPECT_THAT(heroIDs("星级", "升序"), ElementsAre(120000, 120001, 130000));
    EXPECT_THAT(heroIDs("战斗力", "降序"), ElementsAre(130000, 120001, 120000));
    // No sorting is named here, yet the stronger 120001 comes first: the descending power of the
    // call before still applies.
    EXPECT_THAT(heroIDs("关羽"), ElementsAre(120001, 120000));
}

TEST_F(Hero, ReturnsFourFifthsOfItsStarUps) {
    writeTable("WJ_YangCheng", R"(
        {"Type": "升星", "Level": 0, "Mate": "星月石*10,本武将碎片*1", "CostWJ": "", "Cost": ""},
        {"Type": "进阶", "Level": 0, "Mate": "进阶石*10", "CostWJ": "", "Cost": ""},
        {"Type": "升星", "Level": 1, "Mate": "星月石*20", "CostWJ": "", "Cost": ""})");
    Role2* hero = doGetRole("关羽", 2);
    EXPECT_THAT(hero->getGivesByLevel(-1), IsEmpty());
    hero->getRoleData()->star = 1;
    // One star was bought with the row of level 0. Four fifths of 10 stones are 8, and of 1
    // fragment 0.8, cut to 0 but still listed. The 进阶 row is another kind of upgrade, and the row
    // of level 1 has not been paid yet.
    EXPECT_THAT(hero->getGivesByLevel(-1), ElementsAre(GiveInfo("星月石", 8), GiveInfo("关羽碎片", 0)));
}

TEST_F(Hero, TakesTheFieldWithItsTeam) {
    teamMemberKey(teammode::Tower, 1).set(doGetRole("关羽", 0)->getObjectID());
    // Nobody owns this ID, so the place stays empty and the team counts one.
    teamMemberKey(teammode::Tower, 2).set(130005);
    teamStrategistKey(teammode::Tower).set(120000);
    // A unit from an earlier fight must be wiped, or it would take the field in the empty place.
    ownUnitKey(2).set("left over");
    EXPECT_EQ(fieldTeam(teammode::Tower), 1);
    // Without a skill the third field is empty but keeps its colon, so the strategist's 1 stays
    // the fourth.
    EXPECT_EQ(store().getString("MY_Role1"), "关羽:168,24,18,4::1");
    EXPECT_EQ(store().getString("MY_Role2"), "");
}

TEST_F(Hero, DamagedRecordsAreSkippedButKept) {
    newPiece("砍柴刀");
    // The blade is listed in two slots, and the object ID does not fit the key. Loading gives the
    // hero the ID of his slot, 120002, and counts the blade's 30 attack and 10 defence once.
    const RoleData wearsItTwice{
        .daojuID = 12, .objectID = 990007, .equipIDs = {0, 3010000, 3010000, 0}, .name = "关羽"};
    store().setString("SaveRole_12_0", "12,120000,cut short");
    store().setString("SaveRole_12_1", RoleData{.daojuID = 777}.getSaveStr());
    store().setString("SaveRole_12_2", wearsItTwice.getSaveStr());
    store().setData("DJ_12_3", {1, 2, 3});
    // A count this large must not decide how much is loaded or reserved.
    store().setInt("Role_12", 2'000'000'000);

    restart();
    ASSERT_THAT(heroIDs(), ElementsAre(120002));
    EXPECT_EQ(heroByID(120002)->getDataOnlyEquip(), (BattleData{0, 30, 10, 0}));
    doGetRole("关羽", 0);
    // The new hero must not take the slot of an unreadable record, whose text stays as it was.
    EXPECT_EQ(store().getString("SaveRole_12_0"), "12,120000,cut short");
}

TEST_F(Hero, ImagesOfAnOlderBuildBecomeSaveStrings) {
    store().setInt("DJ_301", 1);
    store().setData(
        "DJ_301_0",
        image(
            252,
            {{0, 301}, {4, 3010000}, {12, 9}, {16, 0x3F800000}, {144, 31}, {148, 11}, {188, 2}, {192, 101}, {220, 5}}));
    store().setInt("Role_12", 2);
    // The image has no object ID and sits under slot 1. It is saved in slot 0 as 120000, and both
    // old keys are gone afterwards, so it cannot be converted twice.
    store().setData("DJ_12_1",
                    image(348, {{0, 12}, {8, 4}, {56, 6}, {132, 90}, {180, 3010000}, {284, 2}, {292, 3}}, 232, "关羽"));
    loadGameData();

    EXPECT_EQ(store().getString("SaveEquip_301_0"),
              "301,3010000,0,9,1.000000,0,0,0,0,0,31,0,11,2,101,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(store().getString("SaveRole_12_0"),
              "12,120000,4,0,0,0,6,90,0,0,0,3010000,0,0,0,0,1,0,0,0,0,0,0,0,关羽,2,0,3,");
    EXPECT_FALSE(store().contains("DJ_301_0") || store().contains("DJ_12_1"));
}

TEST_F(Equipment, TakesGemsOnlyInOpenSockets) {
    const auto* ruby = findDaoju<Daoju_Baoshi>("1级红宝石");
    Equip2* blade = newPiece("砍柴刀");
    EXPECT_FALSE(blade->addBaoshi(ruby));
    // Each socket opened takes exactly one gem, and the same kind may go in again. This blade has
    // room for two, so the third opening is refused.
    for (int socket = 0; socket < 2; ++socket) {
        EXPECT_TRUE(blade->doHolte());
        EXPECT_TRUE(blade->addBaoshi(ruby));
        EXPECT_FALSE(blade->addBaoshi(ruby));
    }
    EXPECT_FALSE(blade->doHolte());

    restart();
    blade = Equip2Tool::getInstance()->getEquip2ByID(3010000);
    // Silver is no gem and 99999 is no item, so neither adds anything. The 100 health comes from
    // the two rubies, 50 each, and the rest is the blade's own.
    blade->getEquipData()->baoshiIDs[3] = getDaojuByName(item::Silver)->getDaojuID();
    blade->getEquipData()->baoshiIDs[4] = 99999;
    EXPECT_EQ(blade->getDataWithBaoshi(), (BattleData{100, 30, 10, 0}));
}

TEST_F(Equipment, OnceDeletedIsNotWornAgainThroughItsReusedID) {
    Role2* hero = doGetRole("关羽", 0);
    hero->putOnEquip2(newPiece("砍柴刀"));
    // Deleting the blade must also clear its ID from the hero's record. The next blade gets the
    // same 3010000, and after a restart he would otherwise be wearing it.
    hero->getEquip2(0)->deleteData();
    EXPECT_EQ(newPiece("砍柴刀")->getObjectID(), 3010000);

    restart();
    EXPECT_EQ(heroByID(120000)->getEquip2(0), nullptr);
}

TEST_F(Equipment, IsListedStrongestFirst) {
    Equip2* weak = newPiece("砍柴刀");
    Equip2* robe = newPiece("布衣");
    Equip2* strong = newPiece("环首刀");
    // The pieces were made in the order weak, robe, strong, so neither list can match by order of
    // creation.
    EXPECT_THAT(Equip2Tool::getInstance()->getEquipByType("武器"), ElementsAre(strong, weak));
    EXPECT_THAT(Equip2Tool::getInstance()->getEquipByType("全部"), ElementsAre(strong, weak, robe));
}

TEST_F(Equipment, DecomposesByLevel) {
    const std::pair<const char*, std::vector<GiveInfo>> cases[] = {
        {"砍柴刀", {{"初级晶石", 5}}},
        {"布衣", {{"初级晶石", 10}, {"中级晶石", 5}}},
        {"环首刀", {{"初级晶石", 20}, {"中级晶石", 10}}},
        {"战靴", {{"初级晶石", 50}, {"中级晶石", 20}, {"高级晶石", 5}}},
        {"金盔", {{"中级晶石", 50}, {"高级晶石", 15}}},
        {"火凤冠", {{"高级晶石", 45}, {"神兵精华", 3}}},
    };
    for (const auto& [name, yield] : cases) EXPECT_EQ(newPiece(name)->getFJDaojus(), yield) << name;
}

TEST_F(Skill, ReadsItsValuesByLevel) {
    // The table's skill stands at level 1, so no argument means the middle of 10, 15 and 20. Level
    // 0 reads the first value, and 7, past the end, the last.
    const HeloSkill* skill = SkillTool::getInstance()->getSkill("青龙斩");
    EXPECT_EQ(skill->getHurtNum(), 15);
    EXPECT_EQ(skill->getHurtNum(0), 10);
    EXPECT_EQ(skill->getHurtNum(7), 20);
    EXPECT_EQ(skill->getStateTurn(), 2);
    EXPECT_EQ(skill->getStateNum(), 0);
    EXPECT_EQ(skill->getDesc(), "造成10,15,20点伤害");
    EXPECT_EQ(skill->getStateDoType(), "敌方");
}

TEST_F(Skill, RollsItsStateByChance) {
    const HeloSkill* skill = SkillTool::getInstance()->getSkill("青龙斩");
    // The draws are used up in this order, so the calls below cannot change places: the first
    // comes out with a state and the second with none.
    willRoll({139, 3, 40});
    EXPECT_EQ(skill->getSkillCreateState(), "流血");
    EXPECT_EQ(skill->getStateType(), "");
    EXPECT_EQ(SkillTool::getInstance()->getSkill("强攻")->getStateType(), "");
}

}  // namespace
