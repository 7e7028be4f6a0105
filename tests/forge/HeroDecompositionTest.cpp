/*
 * Plays the hero decomposition screen and its rebirth page, choosing heroes by their place in the
 * list and checking what they are turned into or refunded. The quality ticks decide which heroes
 * are listed, and the limits on a choice show in the number of cards. Last checks often follow
 * enterGame(), where heroes are fetched anew.
 */
#include <string>
#include <vector>

#include "data/Equip2Tool.h"
#include "data/RoleList.h"
#include "data/RoleTool.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "tests/support/RichSave.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr char Decompose[] = "Button_95_0_0_0_999";
constexpr char Rebirth[] = "Button_95_0_0_0";

std::vector<Role2*> heroes() {
    return RoleTool::getInstance()->getHeloByType(herofilter::All);
}

class HeroDecompositionTest : public GameTest {
protected:
    static std::vector<Node*> cards() { return screen::findAll("ScrollView_6/Button_108"); }
    void tapHead(int row) { tap(widget(screen::findOfType<RoleList>()->getChildByTag(row), "Button_2")); }
    // The children stand in the order of the quality labels, so the label given to doGetRole()
    // serves as the index.
    void toggleQuality(int label) { tap(find("Image_1_12")->getChildren()[label].get()); }
};

// Seven heroes less the five that must stay leaves two to give up.
TEST_F(HeroDecompositionTest, HeroesBecomeFragmentsAndBeadsButFiveAreKept) {
    Role2* armed = doGetRole("关羽", 4);
    doGetRole("张飞", 0);
    for (int count = 0; count < 5; ++count) doGetRole("黄盖", 2);
    addDaojuByName("砍柴刀", 1);
    Equip2* weapon = Equip2Tool::getInstance()->getEquipByType(itemtype::Weapon).front();
    armed->putOnEquip2(weapon);
    open(scene::HeroDecomposition);
    screenshot("forge/heroes-empty");
    EXPECT_FALSE(shows("关羽")) << "the best qualities start unticked";
    tap(Decompose);

    tapHead(0);
    // Changing the listed qualities also drops the hero chosen just before.
    toggleQuality(4);
    EXPECT_THAT(cards(), IsEmpty());
    // The second tap on head 0 neither adds nor removes it, so 220 is the sum for rows 0 and 2.
    // Row 2 is then taken out and row 1 put in, which gives 203; a third hero is refused.
    for (const int row : {0, 0, 2}) tapHead(row);
    EXPECT_EQ(textOf("Text_4_0_0"), "220");
    tap(cards().back());
    tapHead(1);
    tapHead(2);
    EXPECT_TRUE(shows("至少需要保留五个武将"));
    tap(Decompose);
    EXPECT_EQ(textOf("Text_4_0_0_0"), "x203");
    EXPECT_EQ(weapon->getPutRole(), nullptr);
    heroes().front()->putOnEquip2(weapon);

    enterGame();
    ASSERT_THAT(heroes(), SizeIs(5)) << "passing the weapon on does not bring its old wearer back";
    EXPECT_NE(heroes().front()->getEquip2(0), nullptr);
    EXPECT_EQ(getDaojuCountByNmme("关羽碎片"), 15);
    EXPECT_EQ(getDaojuCountByNmme("张飞碎片"), 1);
}

TEST_F(HeroDecompositionTest, AutomaticChoiceTakesTenAtMostAndLeavesFiveOfThoseListed) {
    makePlayerRich();  // Six heroes of each of the qualities C, B and A.
    open(scene::HeroDecomposition);
    tapText("自动选择");
    // 18 heroes are listed and 13 could go, so the limit of ten applies.
    EXPECT_THAT(cards(), SizeIs(10));
    screenshot("forge/heroes");
    tap(cards().back());
    EXPECT_THAT(cards(), SizeIs(9)) << "the cards beneath do not hear the tap";

    toggleQuality(2);
    tapText("自动选择");
    // With one quality unticked 12 are listed, and 12 - 5 = 7 is below the limit.
    EXPECT_THAT(cards(), SizeIs(7));
    toggleQuality(1);
    toggleQuality(0);
    tapText("自动选择");
    EXPECT_TRUE(isShown("Text_404"));
}

TEST_F(HeroDecompositionTest, RebirthClearsStarsAndPointsAndRefundsOnce) {
    useTable("WJ_YangCheng", R"({"Type": "升星", "Level": 0, "Mate": "星月石*6", "CostWJ": "", "Cost": "银币*1"},
                                {"Type": "升星", "Level": 1, "Mate": "星月石*10", "CostWJ": "", "Cost": "银币*1"},
                                {"Type": "升星", "Level": 2, "Mate": "星月石*50", "CostWJ": "", "Cost": "银币*1"})");
    doGetRole("黄盖", 2);
    for (const char* name : {"张飞", "关羽"}) {
        Role2* hero = doGetRole(name, 3);
        hero->getRoleData()->star = 2;
        hero->getRoleData()->attrPoints.ad = 3;
        hero->saveData();
    }
    // 黄盖 has no stars and is not listed, so the locked heroes()[1] is row 0 and heroes()[2] is row
    // 1.
    heroes()[1]->setIsLock(true);
    const int rebornId = heroes()[2]->getObjectID();
    open(scene::HeroDecomposition);
    tapText("重生");
    EXPECT_FALSE(shows("黄盖"));
    screenshot("forge/rebirth-empty");
    tapHead(0);
    EXPECT_TRUE(shows("上锁武将无法进行操作,请先解锁"));
    tap(Rebirth);
    EXPECT_EQ(getDaojuCountByNmme(item::StarStone), 0);

    tapHead(1);
    screenshot("forge/rebirth");
    tap(Rebirth);
    EXPECT_TRUE(shows("重生成功"));
    tapText("确定");
    // The hero is at 0 stars now, so a second tap must not refund again.
    tap(Rebirth);
    EXPECT_TRUE(shows("0星武将无需重生"));

    enterGame();
    // The steps from star 0 and star 1 cost 6 and 10 stones, of which 4 and 8 come back. The 50 of
    // the third row were never spent and add nothing.
    EXPECT_EQ(getDaojuCountByNmme(item::StarStone), 4 + 8);
    const Role2* reborn = RoleTool::getInstance()->getRoleByID(rebornId);
    EXPECT_EQ(reborn->getStar(), 0);
    EXPECT_EQ(reborn->getRoleData()->attrPoints.ad, 0);
    EXPECT_EQ(reborn->getLabel(), 3);
}

}  // namespace
