/*
 * Tests raising a hero's stars, advancing him, allocating attribute points and using training
 * items. The fixture installs a small table of costs and stocks known amounts, so that what
 * remains after a step can be worked out by hand. A typical test reads the numbers that the
 * preview promises, presses the button and compares them with the result. It then calls
 * enterGame() and looks the hero up again with reloaded(), which checks what was stored and not
 * just what the screen shows.
 */
#include "data/LineUp.h"
#include "heroes/HeloYangCheng.h"
#include "heroes/Training.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

constexpr char StepButton[] = "Button_3_231";

class DevelopmentTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        // Level is the star count or label that a hero has before the step: the star row 2 takes
        // him from 2 to 3. Steps without a row here, such as those from star 0 or label 2, cannot
        // be paid for at all.
        useTable("WJ_YangCheng", R"(
            {"Type": "升星", "Level": 2, "Mate": "星月石*5,本武将碎片*2", "CostWJ": "", "Cost": "银币*2000"},
            {"Type": "升星", "Level": 3, "Mate": "星月石*5,银币*700", "CostWJ": "", "Cost": "银币*700"},
            {"Type": "进阶", "Level": 3, "Mate": "进阶石*2", "CostWJ": "本武将*1", "Cost": "银币*100"},
            {"Type": "进阶", "Level": 4, "Mate": "", "CostWJ": "", "Cost": "银币*1"})");
        setDaojuByName(item::Silver, 3000);
        setDaojuByName(item::StarStone, 12);
        setDaojuByName("黄盖碎片", 2);
    }

    // The cast to a reference throws std::bad_cast if another scene is running, so a test cannot
    // go on with the wrong screen.
    static HeloYangCheng& developmentScreen() { return dynamic_cast<HeloYangCheng&>(*runningScene()); }

    // Closes the notice as well, so that the next tap reaches the screen beneath it.
    void expectRefusal(std::string_view message) {
        EXPECT_TRUE(shows(message));
        tapText("确定");
    }

    void selectItem(int cell) { tap(format("ItemCell_%d/Button_2", cell)); }
};

TEST_F(DevelopmentTest, AStarCostsItsRowAndGivesWhatThePreviewSays) {
    Role2* hero = recruit("黄盖", 2, 2);
    openOn(hero, scene::HeroDevelopment);
    tapText("升星");
    expectUnder({830, 105}, StepButton);
    screenshot("heroes/star-up");
    // The promises are read before the press, because afterwards the preview belongs to the next
    // step.
    const int promisedPoints = numberIn("Text_sx_att_1_4");
    const int promisedStrength = numberIn("Text_sx_att_1_1");
    tap(StepButton);
    EXPECT_EQ(numberIn("Text_sx_att_4"), promisedPoints);
    EXPECT_EQ(numberIn("Text_sx_att_1"), promisedStrength);

    // Each of the next row's two lines of silver could be paid, but not both.
    screenshot("heroes/star-up-short");
    tap(StepButton);
    expectRefusal("材料不足,升星失败");

    enterGame();
    EXPECT_EQ(reloaded(hero)->getStar(), 3);
    // Just the first press was paid for: 3000 - 2000 silver, 12 - 5 star stones and both
    // fragments. The second would have taken 700 + 700 silver out of the remaining 1000, and a
    // refusal must take nothing, not even the 5 stones that were there.
    EXPECT_EQ(getDaojuCountByNmme(item::Silver), 1000);
    EXPECT_EQ(getDaojuCountByNmme(item::StarStone), 7);
    EXPECT_EQ(getDaojuCountByNmme("黄盖碎片"), 0);
}

TEST_F(DevelopmentTest, NothingIsGainedAtALimitOrWithoutARow) {
    setDaojuByName(item::Silver, 99999);
    // The first hero could pay the row for star 3, so a limit must stop him, and label 1 has no
    // row for advancement. The second is at the top in both respects, although the row for label 4
    // costs a single silver. The third has no row for either step.
    for (Role2* hero : {recruit("黄盖", 1, 3), recruit("黄盖", 4, 12), recruit("黄盖", 2, 0)}) {
        // A copy, not a reference; otherwise the comparison at the end would set the data against
        // itself.
        const RoleData before = *hero->getRoleData();
        openOn(hero, scene::HeroDevelopment);
        for (const char* tab : {"升星", "进阶"}) {
            tapText(tab);
            EXPECT_FALSE(isEnabled(StepButton));
            if (hero->getStar() == 12)
                screenshot(tab == std::string("升星") ? "heroes/star-up-top" : "heroes/advance-top");
        }
        // The button is disabled, so the handlers are called directly to show that they check the
        // conditions themselves.
        developmentScreen().doSX();
        expectRefusal("材料不足,升星失败");
        developmentScreen().doJJ();
        expectRefusal("材料不足,进阶失败");
        EXPECT_EQ(*hero->getRoleData(), before);
    }
    EXPECT_EQ(getDaojuCountByNmme(item::Silver), 99999);
}

TEST_F(DevelopmentTest, AdvancementConsumesTheWeakestUnlockedCopyAndFreesItsWeapon) {
    Role2* hero = recruit("黄盖", 3, 1);
    Role2* locked = recruit("黄盖", 0);
    // The lock keeps this copy out of the count, hence "0/1" below and the refusal although stones
    // and silver suffice.
    locked->setIsLock(true);
    setDaojuByName(item::AdvancementStone, 2);
    openOn(hero, scene::HeroDevelopment);
    tapText("进阶");
    EXPECT_TRUE(shows("0/1"));
    screenshot("heroes/advance");
    tap(StepButton);
    expectRefusal("材料不足,进阶失败");

    // Its axe makes the first copy the stronger one. Standing in a team does not spare the other.
    Role2* armed = recruit("黄盖", 1);
    Role2* consumed = recruit("黄盖", 2);
    armed->putOnEquip2(obtain("鎏金斧"));
    consumed->putOnEquip2(obtain("砍柴刀"));
    teamMemberKey(teammode::Campaign, 0).set(consumed->getObjectID());
    const int promisedPoints = numberIn("Text_jj_att_1_4");
    tap(StepButton);
    EXPECT_EQ(numberIn("Text_jj_att_4"), promisedPoints);
    EXPECT_EQ(getDaojuCountByNmme(item::AdvancementStone), 0);
    EXPECT_EQ(getDaojuCountByNmme(item::Silver), 2900);

    // The consumed copy's 砍柴刀 must be back in stock, without a wearer. Button_390 equips the hero
    // automatically, and finding the weapon on him after the restart proves it.
    open(scene::HeroEquipment);
    tap("Button_390");
    enterGame();
    EXPECT_THAT(ownedHeroes(), testing::UnorderedElementsAre(reloaded(hero), reloaded(locked), reloaded(armed)));
    // The axe still on the armed copy and the freed 砍柴刀.
    EXPECT_EQ(Equip2Tool::getInstance()->getEquipByType(Equip2Tool::AllTypes).size(), 2U);
    EXPECT_EQ(reloaded(hero)->getLabel(), 4);
    EXPECT_EQ(reloaded(hero)->getStar(), 1);
    EXPECT_EQ(reloaded(hero)->getEquip2(0)->getName(), "砍柴刀");
    // The slot that held the consumed copy is empty again.
    EXPECT_EQ(teamMemberKey(teammode::Campaign, 0).get(), 0);
}

TEST_F(DevelopmentTest, PointsCountOnlyOnceSavedAndTheFirstSaveEndsTheGuide) {
    Role2* hero = recruit("黄盖", 2, 1);
    openOn(hero, scene::HeroDevelopment);
    DevelopmentGuidePending.set(true);
    expectUnder({890, 300}, "Button_add_0_0");
    expectUnder({800, 300}, "Button_met_0");
    expectUnder({900, 207}, "Button_add_2_0");
    expectUnder({55, 527}, "Button_14");
    hold("Button_14");
    screenshot("heroes/development-help");
    release();
    ASSERT_EQ(numberIn("Text_2_haveAttr"), 15);

    tap("Button_add_0");
    tapAt({1000, 355});
    settle();
    EXPECT_TRUE(isShown("Node_123"));
    // The point added above was not saved, so leaving the page has to drop it and show the stored
    // value.
    EXPECT_EQ(numberIn("Text_2_1_0"), hero->getDataWithRole().hp);
    tapText("养成");
    EXPECT_FALSE(isEnabled("Button_baocunshux"));

    for (const char* button : {"Button_add_1", "Button_add_1", "Button_add_3_0"}) tap(button);
    // Two presses of Button_add_1 use up all 15 free points, so Button_add_3_0 had none left to
    // give.
    EXPECT_EQ(numberIn("Text_add_1"), 15);
    for (const char* button : {"Button_met_1", "Button_met_0", "Button_add_2_0"}) tap(button);
    // Button_met_1 takes 10 of the 15 back, Button_met_0 finds nothing to take and Button_add_2_0
    // spends one: 15 - 5 - 1 = 9.
    EXPECT_EQ(numberIn("Text_2_haveAttr"), 9);
    const int promisedAttack = numberIn("Text_2_1_1");
    tap("Button_baocunshux");
    EXPECT_EQ(hero->getDataWithRole().ad, promisedAttack);
    EXPECT_EQ(hero->getScore(), hero->getDataWithEquip().getSorce());
    EXPECT_FALSE(DevelopmentGuidePending.get());

    enterGame();
    openOn(hero, scene::HeroDevelopment);
    tap("Button_add_3_0");
    tap("Button_baocunshux");
    // The first save stored 5 and 1, the second adds another 1. A save that replaced the earlier
    // points would lose the 5.
    EXPECT_EQ(reloaded(hero)->getRoleData()->attrPoints, (BattleData{0, 5, 1, 1}));
    // Counted after two saves, so fragments handed out with each of them would show up as more
    // than 30.
    EXPECT_EQ(getDaojuCountByNmme("蔡文姬碎片"), 30);
}

TEST_F(DevelopmentTest, PillsAreConfirmedOnceAndStopAtTheLimit) {
    Role2* hero = recruit("黄盖", 1, 2);
    // He starts at 18 of 20. Two pills reach the limit and the third press is refused, which
    // leaves 3 of the 5 pills. The second pill is used without another confirmation.
    hero->getRoleData()->extraPoints = hero->getMaxEatSXD() - 2;
    for (const char* name : {item::AttributePill, "力量洗点卡", "敏捷洗点卡"}) setDaojuByName(name, 5);
    openOn(hero, scene::HeroDevelopment);
    const int freePoints = numberIn("Text_2_haveAttr");
    EXPECT_FALSE(isEnabled("Button_useSxd"));
    selectItem(0);
    tap("Button_add_1");
    screenshot("heroes/training");
    hold("ItemCell_1/Button_2");
    screenshot("heroes/training-item");
    release();
    settle();

    selectItem(0);
    tap("Button_useSxd");
    EXPECT_TRUE(shows("你确定要对武将【黄盖】使用属性丹吗？"));
    tapText("确定");
    tap("Button_useSxd");
    tap("Button_useSxd");
    EXPECT_TRUE(shows("本武将属性丹已达本阶最大值"));
    EXPECT_TRUE(shows("该武将本阶使用属性丹数量:20/20"));
    EXPECT_EQ(getDaojuCountByNmme(item::AttributePill), 3);
    EXPECT_EQ(numberIn("Text_2_haveAttr"), freePoints);
}

TEST_F(DevelopmentTest, APillSaysHowManyPointsItGave) {
    // With Value 3 and RandValue 0 the gain is fixed, so the message can be compared exactly.
    useTable("WJ_Daoju", R"({"ID": 34, "Name": "属性丹", "Type": "武将培养", "Label": 2, "Sup": 1, "Price": 1,
                             "PriceType": 0, "Value": 3, "RandValue": 0, "Desc": ""})");
    Role2* hero = recruit("黄盖", 2);
    const TrainingResult result = useTrainingItem(*hero, *addDaojuByName(item::AttributePill, 1));
    EXPECT_THAT(result.message, testing::EndsWith("+3"));
    EXPECT_EQ(hero->getRoleData()->getEWAttr(), 3);
}

TEST_F(DevelopmentTest, AResetCardFreesWhatIsAllocatedAndIsKeptOtherwise) {
    Role2* hero = recruit("黄盖", 2);
    // Four points in strength and none in agility: the first card has something to give back, the
    // second has not.
    hero->addAtter({0, 4, 0, 0});
    for (const char* name : {"力量洗点卡", "敏捷洗点卡"}) setDaojuByName(name, 1);
    openOn(hero, scene::HeroDevelopment);
    for (const char* message : {"使用成功,力量-4,自由属性+4", "使用失败,没有可返还的敏捷"}) {
        EXPECT_FALSE(isShown("Image_193"));
        // Cell 0 serves both rounds. The strength card is used up in the first, and the agility
        // card moves into its place.
        selectItem(0);
        tap("Button_useSxd");
        tapText("确定");
        EXPECT_TRUE(shows(message));
    }
    enterGame();
    EXPECT_EQ(reloaded(hero)->getRoleData()->attrPoints, BattleData{});
    EXPECT_EQ(getDaojuCountByNmme("力量洗点卡"), 0);
    EXPECT_EQ(getDaojuCountByNmme("敏捷洗点卡"), 1);
}

}  // namespace
