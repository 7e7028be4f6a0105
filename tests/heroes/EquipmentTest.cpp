/*
 * Tests how pieces of equipment pass between heroes and the stock, on the equipment screen and on
 * the attributes screen. The fixture provides two heroes, a sword and a hatchet, all unattached,
 * and each test decides who wears what before it opens a screen. Results are read from the pieces,
 * the heroes and the numbers shown. A hero's kept score must also agree with one computed afresh
 * after his equipment changes.
 */
#include "data/RoleList.h"
#include "framework/Counters.h"
#include "heroes/RoleEquip.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

class EquipmentTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        guanYu = recruit("关羽", 3, 4);
        zhangFei = recruit("张飞", 2);
        sword = obtain("精铁剑");
        hatchet = obtain("砍柴刀");
    }

    // Compares the kept score with a new calculation, which exposes a change of equipment that did
    // not refresh the score.
    static void expectScoreIsFresh(const Role2* hero) {
        EXPECT_EQ(hero->getScore(), hero->getDataWithEquip().getSorce()) << hero->getName();
    }

    Role2* guanYu = nullptr;
    Role2* zhangFei = nullptr;
    Equip2* sword = nullptr;    ///< Of level 10.
    Equip2* hatchet = nullptr;  ///< Of level 0.
};

TEST_F(EquipmentTest, APieceIsComparedAndTakenFromItsWearerWhateverItsLevel) {
    for (const char* name : {"布衣", "斗笠", "青铜履"}) guanYu->putOnEquip2(obtain(name));
    guanYu->putOnEquip2(hatchet);
    zhangFei->putOnEquip2(sword);
    // The sword is counted in his score from the start, so the check below fails unless losing it
    // refreshes the score of the former wearer too.
    zhangFei->reshScore();
    openOn(guanYu, scene::HeroEquipment);
    screenshot("heroes/equipment");

    tapPiece(0);
    EXPECT_EQ(screen::findAll("Button_9").size(), 2U) << "the worn piece's panel beside the tapped one's";
    screenshot("heroes/equipment-compare");
    tap("Button_3_0");
    EXPECT_FALSE(isShown("Button_9"));
    EXPECT_EQ(hatchet->getPutRole(), nullptr);
    EXPECT_EQ(numberIn("Text_2_1_1"), guanYu->getDataWithEquip().ad);
    expectScoreIsFresh(guanYu);
    expectScoreIsFresh(zhangFei);

    enterGame();
    EXPECT_EQ(reloaded(guanYu)->getEquip2(0)->getName(), "精铁剑");
    EXPECT_EQ(reloaded(zhangFei)->getEquip2(0), nullptr);

    openOn(guanYu, scene::HeroEquipment);
    tapPiece(0);
    // A single panel this time, because the tapped piece is the worn one and there is nothing to
    // compare it with.
    EXPECT_EQ(screen::findAll("Button_9").size(), 1U);
    tapText("卸下");
    EXPECT_EQ(reloaded(guanYu)->getEquip2(0), nullptr);
}

TEST_F(EquipmentTest, AutoEquipTakesOnlyFreeWearableAndBetterPieces) {
    // Each piece but one has a reason to stay where it is: 布衣 is worse than the armour worn, 斗笠
    // belongs to the other hero, and the sword needs level 10 while the player has level 1. That
    // leaves the hatchet.
    Equip2* armour = obtain("精铁甲");
    guanYu->putOnEquip2(armour);
    obtain("布衣");
    zhangFei->putOnEquip2(obtain("斗笠"));
    openOn(guanYu, scene::HeroEquipment);
    expectUnder({720, 120}, "Button_390");
    tap("Button_390");

    EXPECT_TRUE(shows("成功自动换装"));
    EXPECT_EQ(guanYu->getEquip2(0), hatchet);
    EXPECT_EQ(guanYu->getEquip2(1), armour);
    EXPECT_EQ(guanYu->getEquip2(2), nullptr);
    expectScoreIsFresh(guanYu);
}

TEST_F(EquipmentTest, TheAttributesScreenChecksThePlayersLevel) {
    guanYu->putOnEquip2(obtain("布衣"));
    zhangFei->putOnEquip2(hatchet);
    ChooseRoleId.set(guanYu->getObjectID());
    ChosenHeadId.set(-1);
    GoToScene(scene::HeroAttributes,
              [](Node& screen) { dynamic_cast<ItemPages&>(screen).showPageForItemType("武器"); });
    settle();
    screenshot("heroes/attributes");

    tapPiece(0);
    screenshot("heroes/attributes-panel");
    tapText("穿戴");
    EXPECT_TRUE(shows("人物等级不足，请提升人物等级,当前等级:1"));
    EXPECT_EQ(sword->getPutRole(), nullptr);

    // Exactly the sword's level, so the requirement is met by equality.
    setDaojuByName(item::Level, 10);
    tapPiece(0);
    tapText("穿戴");
    EXPECT_EQ(sword->getPutRole(), guanYu);
    EXPECT_EQ(numberIn("zhandouliscore"), guanYu->getDataWithEquip().getSorce());

    tap("Image_1_0/Button_2");
    tapText("卸下");
    EXPECT_EQ(sword->getPutRole(), nullptr);
    EXPECT_EQ(numberIn("Text_2_1_0"), guanYu->getDataWithRole().ad);
}

TEST_F(EquipmentTest, TriedPointsAreNeverStoredAndDevelopmentOpensTheHeroShown) {
    // The remembered head and the chosen hero differ on purpose. The marker has to follow the
    // chosen one, who is at index 0.
    ChosenHeadId.set(zhangFei->getObjectID());
    openOn(guanYu, scene::HeroAttributes);
    auto* heads = screen::findOfType<RoleList>();
    EXPECT_EQ(find("HeadSelection")->getPosition(), heads->getPosByIndex(0));
    tapText("养成");

    hold("Text_73_2_2_3/Button_28_0", 0.9F);
    release();
    EXPECT_EQ(numberIn("Text_73_2_2_3/Text_2_3_1_0"), 5);
    // The score on the screen includes the tried points, while the hero's own score and the
    // counter stay as they were.
    EXPECT_GT(numberIn("zhandouliscore"), guanYu->getScore());
    EXPECT_EQ(getCountByKey("武将战斗力"), guanYu->getScore());
    screenshot("heroes/attributes-preview");
    // Held for longer than it took to add the 5 points, so the count has to stop at 0.
    hold("Text_73_2_2_3/Button_28", 2);
    release();
    EXPECT_EQ(numberIn("Text_73_2_2_3/Text_2_3_1_0"), 0);

    tap(widget(heads->getChildByTag(1), "Button_2"));
    tap("Button_3_0_0_0");
    EXPECT_EQ(textOf("Text_1n"), "张飞");
}

}  // namespace
