/*
 * Checks how the plain records of heroes, equipment and units turn into text and back, and the
 * sums made from them. A parsed text is compared with a record written out field by field, and for
 * the saved ones the record's text must match the original again. Other cases feed short, long or
 * out-of-range texts to show what is filled in, held within bounds or refused.
 */
#include <gtest/gtest.h>

#include "data/EquipData.h"
#include "data/GiveInfo.h"
#include "data/RoleBattleData.h"
#include "data/RoleBattleString.h"
#include "data/RoleData.h"
#include "framework/Text.h"

TEST(BattleData, ScoresPower) {
    // Seven health scores 1 and six scores 0, so the fraction is dropped, and -7 mirrors this with
    // -1.
    const std::pair<BattleData, int> cases[] = {
        {{1000, 100, 100, 10}, 422},       {{7}, 1}, {{6}, 0}, {{-7}, -1}, {{0, 0, 10}, 13}, {{3, 0, 3}, 4},
        {{70000, 3000, 2000, 300}, 17100},
    };
    for (const auto& [stats, score] : cases) EXPECT_EQ(stats.getSorce(), score) << stats.toString();
}

TEST(Records, ReadShortAndLongTexts) {
    // A fifth number is ignored and missing ones become 0. For items, no star means one piece, but
    // a star with nothing behind it means none.
    EXPECT_EQ(BattleData::parse("1,2,3,4,5"), (BattleData{1, 2, 3, 4}));
    EXPECT_EQ(BattleData::parse("1,2"), (BattleData{1, 2, 0, 0}));
    EXPECT_EQ(GiveInfo("元宝*5*7"), GiveInfo("元宝", 5));
    EXPECT_EQ(GiveInfo("元宝"), GiveInfo("元宝", 1));
    EXPECT_EQ(GiveInfo("元宝*"), GiveInfo("元宝", 0));
}

TEST(RoleData, HasEveryFieldInItsPlaceWithSpeedBeforeDefence) {
    // Nearly every number is its own position, so two swapped fields show up at once: 5 is the
    // speed and 6 the defence, though the record names defence first.
    const char* text = "12,120003,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,关羽,5,0,3,青龙斩";
    const RoleData expected{.daojuID = 12,
                            .objectID = 120003,
                            .extraPoints = 2,
                            .attrPoints = {.hp = 3, .ad = 4, .dp = 6, .sd = 5},
                            .selfGrow = {.hp = 7, .ad = 8, .dp = 10, .sd = 9},
                            .equipIDs = {11, 12, 13, 14},
                            .name = "关羽",
                            .star = 5,
                            .label = 3,
                            .skillName = "青龙斩",
                            .reserved = {15, 16, 17, 18, 19, 20, 21, 22, 23}};
    EXPECT_EQ(RoleData::parse(text), expected);
    EXPECT_EQ(expected.getSaveStr(), text);
}

TEST(RoleData, ReadsOldAndDamagedTextsWithinBounds) {
    const std::string start = "12,120003,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,关羽,";
    // The text ends at the label, as saves without a skill name do, and is still accepted. The
    // huge star count is held at 19 and the unknown label 7 becomes 0.
    const RoleData old = RoleData::parse(start + "2000000000,1,7").value();
    EXPECT_EQ(old.skillName, "");
    EXPECT_FALSE(old.flag);
    EXPECT_EQ(old.star, 19);
    EXPECT_EQ(old.label, 0);

    const RoleData negative = RoleData::parse(start + "-3,0,-1,").value();
    EXPECT_EQ(negative.star, 0);
    EXPECT_EQ(negative.label, 0);
    // Without a label the text is too short and gives no record.
    EXPECT_EQ(RoleData::parse(start + "0,0"), std::nullopt);
}

TEST(RoleData, EarnsPointsByStarsQualityAndPills) {
    EXPECT_EQ((RoleData{.star = 12, .label = 4}).getAllAttr(), 165);
    const RoleData record{.extraPoints = 4, .attrPoints = {.ad = 10}, .star = 3, .label = 2};
    EXPECT_EQ(record.getAllAttr(), 29);
    // The 10 points already spent on attack come off the 29 earned, which leaves 19.
    EXPECT_EQ(record.getHaveAttr(), 19);
    EXPECT_EQ(record.getEWAttrMax(), 50);
}

TEST(EquipData, HasEveryFieldInItsPlaceWithSpeedBeforeDefence) {
    const std::string text =
        "301,3010001,2,3,1.500000,5,6,7,8,9,10,11,12,4,14,15,16,17,18,19,1,21,22,23,24,25,26,27,28";
    const EquipData expected{.daojuID = 301,
                             .objectID = 3010001,
                             .tickMark = 2,
                             .level = 3,
                             .multiplier = 1.5F,
                             .stats = {.hp = 9, .ad = 10, .dp = 12, .sd = 11},
                             .openKong = 4,
                             .baoshiIDs = {14, 15, 16, 17, 18},
                             .baseStats = {.hp = 5, .ad = 6, .dp = 8, .sd = 7},
                             .spare = 19,
                             .flag = true,
                             .reserved = {21, 22, 23, 24, 25, 26, 27, 28}};
    EXPECT_EQ(EquipData::parse(text), expected);
    EXPECT_EQ(expected.getSaveStr(), text);

    EXPECT_EQ(EquipData::parse(replaced(text, ",4,", ",40,"))->openKong, MaxSockets);
    // A single missing field, even a reserved one at the end, makes the whole text invalid.
    EXPECT_EQ(EquipData::parse(replaced(text, ",28", "")), std::nullopt);
}

TEST(RoleBattleData, KeepsItsPoolBetweenEmptyAndFull) {
    std::vector<std::uint8_t> image(RoleBattleData::ImageSize);
    // Byte 36 starts the full pool and byte 64 what is left of it; both values fit into one byte.
    // From 90, adding 5 gives 95, adding 30 more stops at 100, and a cut of 500 stops at 0.
    image[36] = 100;
    image[64] = 90;
    RoleBattleData boss = RoleBattleData::fromImage(image).value();
    boss.addHP(5);
    EXPECT_EQ(boss.nowHP, 95);
    boss.addHP(30);
    EXPECT_EQ(boss.nowHP, 100);
    boss.cutHP(500);
    EXPECT_EQ(boss.nowHP, 0);
}

TEST(RoleBattleString, ReadsEveryForm) {
    // A suffix after the dash is dropped and a missing name becomes 郭嘉. In the skill list "2J" is
    // the level, a skill without one has level 1, and one at level 0 is left out. Fields after the
    // fourth are ignored.
    const std::pair<const char*, RoleBattleString> cases[] = {
        {"赵云-2", {.name = "赵云"}},
        {":1,2,3,4", {.name = "郭嘉", .stats = BattleData{1, 2, 3, 4}}},
        {"关羽:1,2,3,4:2J青龙斩,0J拖刀,强攻:0", {"关羽", BattleData{1, 2, 3, 4}, {{"青龙斩", 2}, {"强攻", 1}}, false}},
        {"关羽:1,2,3,4::1:more", {"关羽", BattleData{1, 2, 3, 4}, {}, true}},
    };
    for (const auto& [text, unit] : cases) EXPECT_EQ(RoleBattleString::parse(text), unit) << text;
}

TEST(RoleBattleString, TheStrategistFlagIsAlwaysTheFourthField) {
    // With no skills an empty third field is put in first. Otherwise the 1 would be read as a
    // skill.
    EXPECT_EQ(markedAsStrategist("关羽:1,2,3,4"), "关羽:1,2,3,4::1");
    EXPECT_EQ(markedAsStrategist("关羽:1,2,3,4:青龙斩"), "关羽:1,2,3,4:青龙斩:1");
}
