/*
 * Plays the blacksmith screen by tapping its tabs, rows, icons and buttons, and reads the outcome
 * from the inventory, the pieces and the heroes. A test first stocks the player, then opens the
 * screen, picks a page and what to work on, and presses that page's action button. Refused actions
 * are checked by counts that stay the same, successful ones by counts that change. Several tests
 * call enterGame() before their last checks and look pieces and heroes up again afterwards.
 */
#include <array>
#include <string>
#include <vector>

#include "data/Equip2Tool.h"
#include "data/RoleTool.h"
#include "forge/TieJiangPuScene.h"
#include "items/CIcon.h"
#include "items/Daoju_Baoshi.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "tests/support/RichSave.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char Drill[] = "Button_6_0";
// The gem page and the decomposition page share this name for their action button, so the open
// page decides what a tap does.
constexpr char PageAction[] = "Button_2_0_2_2_0";
// Shared in the same way by the forging and the synthesis page.
constexpr char RecipeAction[] = "Button_20";

int owned(std::string_view name) {
    return getDaojuCountByNmme(name);
}

// Takes entries separated by commas, each a name with an optional count: "砍柴刀*7" adds seven units
// through seven calls, and a bare name adds one.
void grant(std::string_view gives) {
    for (const GiveInfo& line : GiveTool::getGivesByStrAndCount(gives)) {
        const Daoju* item = getDaojuByName(line.name);
        for (int unit = 0; unit < line.count; ++unit) addDaoju(item, 1);
    }
}

std::vector<Equip2*> pieces() {
    return Equip2Tool::getInstance()->getEquipByType(Equip2Tool::AllTypes);
}

class BlacksmithTest : public GameTest {
protected:
    void openPage(std::string_view tab) {
        open(scene::Blacksmith);
        tap(tab);
    }

    // Dereferences the lookup directly, so the blacksmith screen has to be open.
    static TieJiangPuScene& smith() { return *screen::findOfType<TieJiangPuScene>(); }
    static std::vector<Node*> rows() { return screen::findAll("ListView_2/Button_1"); }

    // Taps the first icon under the list whose item has this name. FAIL() leaves only this helper,
    // so the calling test runs on with the failure recorded.
    void tapIcon(std::string_view list, std::string_view itemName) {
        for (Node* node : screen::nodes(find(list))) {
            auto* icon = dynamic_cast<CIcon*>(node);
            if (icon && icon->getItem()->getName() == itemName) return tap(icon->getClickBtn());
        }
        FAIL() << itemName << " is not listed";
    }

    /// Waits for the message to go again, so that it cannot be taken for a later one.
    void expectMessage(std::string_view text) {
        EXPECT_TRUE(shows(text)) << screen::allText();
        waitUntil([&] { return !shows(text); });
    }
};

TEST_F(BlacksmithTest, AGemIsSetByTappingWhereTheTutorialPoints) {
    grant("砍柴刀,1级绿宝石");
    Role2* hero = doGetRole("关羽", 2);
    hero->putOnEquip2(pieces().front());
    hero->reshScore();
    const int power = hero->getScore();
    open(scene::Blacksmith);
    screenshot("forge/gems-empty");

    // Fixed screen points instead of widget names: a layout change that moves a target away from
    // the tutorial's pointer makes this test fail.
    for (const Vec2 point : std::array<Vec2, 5>{{{860, 425}, {595, 227}, {474, 176}, {260, 115}, {665, 120}}}) {
        tapAt(point);
        settle();
    }
    expectMessage("宝石镶嵌成功");
    // An untouched save holds 200 ingots, so opening the first socket cost 10.
    EXPECT_EQ(owned(item::Ingots), 190);
    EXPECT_EQ(owned("1级绿宝石"), 0);
    EXPECT_GT(hero->getScore(), power);
    tap(PageAction);
    expectMessage("请选择宝石");

    enterGame();
    EXPECT_EQ(pieces().front()->getBaoshi(0), findDaoju("1级绿宝石"));
}

TEST_F(BlacksmithTest, SocketsAreDrilledFilledAndEmptied) {
    grant("砍柴刀,1级红宝石*3");
    // 39 ingots pay 10 for the first socket and leave 29, one short of the 30 asked for the
    // second.
    setDaojuByName(item::Ingots, 39);
    open(scene::Blacksmith);
    tap(PageAction);
    expectMessage("请选择装备");

    tap(rows()[0]);
    tap(Drill);
    EXPECT_EQ(textOf("Button_6_0/Text_11_0"), "30");
    tap(Drill);
    expectMessage("元宝不足");
    EXPECT_EQ(pieces()[0]->getEquipData()->openKong, 1);

    tapIcon("ListView_117", "1级红宝石");
    tap(PageAction);
    EXPECT_EQ(textOf("ListView_117/count"), "2");
    // The single open socket is already filled, so the second gem is refused and both remaining
    // gems stay in the inventory.
    tap(PageAction);
    expectMessage("无法镶嵌");
    EXPECT_EQ(owned("1级红宝石"), 2);

    setDaojuByName(item::Ingots, 100);
    tap(Drill);
    EXPECT_FALSE(isShown(Drill));
    // Called directly because the button is hidden once both sockets are open. The balance stays
    // at 100 - 30 = 70.
    smith().doHotle();
    EXPECT_EQ(owned(item::Ingots), 70) << "a piece without a closed socket is not charged for";

    // The ruby is still chosen and goes into the second socket, leaving one. Answering 否 keeps it
    // at one; answering 是 returns both gems, which makes three, while the sockets stay open.
    tap(PageAction);
    tapText("卸下宝石");
    tapText("否");
    EXPECT_EQ(owned("1级红宝石"), 1);
    tapText("卸下宝石");
    tapText("是");
    expectMessage("成功卸下宝石");
    enterGame();
    EXPECT_EQ(owned("1级红宝石"), 3);
    EXPECT_EQ(pieces()[0]->getEquipData()->openKong, 2);
    EXPECT_EQ(pieces()[0]->getBaoshi(0), nullptr);
}

// No piece is owned here, so index 0 is as much out of range as -1. Each call has to return
// without spending any of the 200 ingots.
TEST_F(BlacksmithTest, TheTutorialsCallsAreSafeOnAnyPageAndWithEmptyLists) {
    openPage("Button_1_HC");
    smith().chooseEquipByIndex(0);
    smith().doHotle();
    smith().showBaoshi("绿宝石");
    smith().chooseBaoshiByIndex(-1);
    smith().chooseBaoshiByIndex(0);
    smith().doXiangQian();
    EXPECT_FALSE(find<Widget>("Button_1_XQ")->isEnabled());
    EXPECT_EQ(owned(item::Ingots), 200);
    expectMessage("请选择装备");
}

TEST_F(BlacksmithTest, TheListIsFilteredByTypeAndByTheLevelThatItsRowsShow) {
    makePlayerRich();
    Equip2* best = Equip2Tool::getInstance()->getEquipByType(itemtype::Weapon).front();
    RoleTool::getInstance()->getHeloByType(herofilter::All).front()->putOnEquip2(best);
    for (const char* gem : {"3级红宝石", "5级绿宝石", "2级黄宝石"}) {
        best->doHolte();
        best->addBaoshi(findDaoju<Daoju_Baoshi>(gem));
    }
    best->doHolte();
    // Written straight into the piece's data to stand for a saved id without an item. The screen
    // has to show and drill the piece all the same.
    best->getEquipData()->baoshiIDs[3] = 987;  // No such gem.
    open(scene::Blacksmith);
    drag("ListView_2", {0, 30});
    EXPECT_TRUE(isShown("NoPiece")) << "a drag chooses nothing";
    tapText(best->getName());
    tapIcon("ListView_117", "2级红宝石");
    screenshot("forge/gems");

    tapText("全部");
    screenshot("forge/filter");
    tapAt({100, 100});
    settle();
    EXPECT_FALSE(isShown("Image_8"));

    tap("Button_2_0_2_2_0_0_0");
    tapText("鞋子");
    // The type filter now reads 鞋子, and 全部 opens the level list, whose fourth entry is the 20级
    // that each remaining row has to show.
    tapText("全部");
    tap(screen::findAll("Image_8/Text_11_0_0_0").at(3));
    EXPECT_TRUE(shows("火凤靴"));
    EXPECT_FALSE(shows("火凤扇"));
    for (Node* level : screen::findAll("Text_1_0_02")) EXPECT_EQ(screen::captionOf(*level), "20级");

    // The weapon's row is gone since the list shows only shoes, yet the drill still works on it:
    // four sockets were opened above, and this is the fifth.
    tap(Drill);
    EXPECT_EQ(best->getEquipData()->openKong, 5) << "the chosen piece outlasts its row";
}

TEST_F(BlacksmithTest, DecompositionTakesUpToSixPiecesAndReturnsTheirGems) {
    grant("砍柴刀*7");
    Equip2* worn = pieces()[0];
    worn->doHolte();
    worn->addBaoshi(findDaoju<Daoju_Baoshi>("1级蓝宝石"));
    // Ids are kept for the hero and the spared piece because they can still be looked up after
    // enterGame().
    const int heroId = doGetRole("关羽", 2)->getObjectID();
    RoleTool::getInstance()->getRoleByID(heroId)->putOnEquip2(worn);
    const int spared = pieces()[1]->getObjectID();
    openPage("Button_1_FJ");
    tap(PageAction);
    EXPECT_THAT(pieces(), SizeIs(7));

    // The seventh tap is refused. Tapping row 1 again takes it out, leaving five, and row 6 then
    // fits as the sixth, so row 1 is the piece that survives.
    for (Node* row : rows()) tap(row);
    expectMessage("一次最多分解6个装备");
    tap(rows()[1]);
    EXPECT_EQ(find("ListView_117")->getChildrenCount(), 5);
    tap(rows()[6]);
    screenshot("forge/decomposition");
    tap(find("ListView_117")->getChildren()[0].get());
    EXPECT_EQ(textOf("Text_1_1_0"), "装备于:关羽");
    tapAt({100, 100});
    settle();
    tap(PageAction);
    EXPECT_THAT(rows(), SizeIs(1));

    enterGame();
    // Six pieces give 5 crystals each. The gem set in the worn piece comes back as well, and its
    // wearer's slots are emptied.
    EXPECT_EQ(owned(item::LowCrystal), 30);
    EXPECT_EQ(owned("1级蓝宝石"), 1);
    ASSERT_THAT(pieces(), SizeIs(1));
    EXPECT_EQ(pieces()[0]->getObjectID(), spared);
    EXPECT_THAT(RoleTool::getInstance()->getRoleByID(heroId)->getRoleData()->equipIDs, ElementsAre(0, 0, 0, 0));
}

TEST_F(BlacksmithTest, ForgingTakesTheWholeCostOrNothing) {
    // The recipe names the same crystal on two lines, so 3 + 2 = 5 are needed in all. Checking
    // each line alone against the 4 owned would wrongly let it pass.
    useTable("ShenBing_Equip", R"({"ID": 4001, "Name": "火凤扇", "Level": 20, "Type": "武器", "Sex": "全部",
        "Grow": "攻击:325", "Price": 1001, "PriceType": 0, "Desc": "扇",
        "GeneralMate": "火凤扇制造书*1,中级晶石*3,中级晶石*2"})");
    grant("火凤扇制造书*2,中级晶石*4");
    open(scene::Blacksmith);
    smith().showPageForItemType(itemtype::ForgingBook);
    tap(RecipeAction);
    expectMessage("材料不足");

    tapIcon("ScrollView_1", "火凤扇制造书");
    for (const char* counts : {"4/3", "4/2"}) {
        const auto* line = dynamic_cast<Text*>(screen::findByCaption(counts).at(0));
        EXPECT_EQ(line->getTextColor(), (Color{213, 52, 58})) << counts << " of a material short on the two lines";
    }
    tap(RecipeAction);
    expectMessage("材料不足");
    EXPECT_EQ(owned(item::MiddleCrystal), 4) << "each line alone is covered, but not both";

    grant("中级晶石");
    tap("Button_1_HC");
    tap(RecipeAction);
    expectMessage("材料不足");
    EXPECT_THAT(pieces(), IsEmpty()) << "the recipe does not follow to the synthesis page";

    tap("Button_1_DZ");
    tapIcon("ScrollView_1", "火凤扇制造书");
    tap(RecipeAction);
    // One book is left, but the recipe is no longer chosen after forging, so another tap cannot
    // spend it by accident.
    EXPECT_TRUE(isShown("NoRecipe"));
    EXPECT_EQ(textOf("ListView_1001_1000_100/Text_2"), "29500");
    enterGame();
    EXPECT_EQ(owned("火凤扇制造书"), 1);
    EXPECT_EQ(owned(item::MiddleCrystal), 0);
    ASSERT_THAT(pieces(), SizeIs(1));
    EXPECT_EQ(pieces()[0]->getName(), "火凤扇");
}

TEST_F(BlacksmithTest, SynthesisChargesByQuantityAndNamesSilverFirst) {
    // Both recipes share a TypeLevel. The counts at the end fit only the second one: 3 crystals, 1
    // ruby and 100 silver for each product.
    useTable("WJ_HeCheng", R"(
        {"TypeLevel": "初级晶石", "GeneralMate": "初级晶石", "_CostMoney": "银币*1", "_CouldGet": "高级晶石"},
        {"TypeLevel": "初级晶石", "GeneralMate": "初级晶石*3,1级红宝石", "_CostMoney": "银币*100", "_CouldGet": "中级晶石"})");
    grant("初级晶石*7,1级红宝石*5");
    setDaojuByName(item::Silver, 250);
    openPage("Button_1_HC");
    tapIcon("ScrollView_1", "初级晶石");
    tapIcon("ScrollView_1", "1级红宝石");  // It has no recipe here.
    // The first button cannot lower the quantity below 1; the other then raises it twice, to 3.
    for (const char* button : {"Panel_1/Button_1", "Panel_1/Button_1_0", "Panel_1/Button_1_0"}) tap(button);
    EXPECT_EQ(textOf("Text_11_0_0"), "3");
    screenshot("forge/synthesis-short");
    // Three products need 300 silver and 9 crystals. With 250 and 7 both are short, and silver is
    // the one named; with 300 silver the crystals are named instead.
    tap(RecipeAction);
    expectMessage("银币不足");
    setDaojuByName(item::Silver, 300);
    tap(RecipeAction);
    expectMessage("材料不足");

    // Lowers the quantity to 2, which costs 200 silver, 6 crystals and 2 rubies.
    tap("Panel_1/Button_1");
    tap(RecipeAction);
    expectMessage("合成成功");
    // The quantity stays at 2 after a success: one product would be covered by the remaining 100
    // silver, and the message would then name the materials.
    tap(RecipeAction);
    expectMessage("银币不足");
    EXPECT_EQ(owned(item::Silver), 100);
    EXPECT_EQ(owned(item::LowCrystal), 1);
    EXPECT_EQ(owned("1级红宝石"), 3);
    EXPECT_EQ(owned(item::MiddleCrystal), 2);
}

TEST_F(BlacksmithTest, TheShippedRecipesCanBeMade) {
    makePlayerRich();
    openPage("Button_1_HC");
    screenshot("forge/synthesis-empty");
    tapIcon("ScrollView_1", "2级绿宝石");
    screenshot("forge/synthesis");
    tap(RecipeAction);
    expectMessage("合成成功");
    EXPECT_EQ(owned("3级绿宝石"), 61);

    tap("Button_1_DZ");
    screenshot("forge/forging-empty");
    // Leaves the recipe short of a material for the screenshot; the count is restored before
    // forging.
    setDaojuByName(item::HighCrystal, 3);
    tapIcon("ScrollView_1", "火凤羽袍制造书");
    screenshot("forge/forging");
    setDaojuByName(item::HighCrystal, 60);
    tap(RecipeAction);
    EXPECT_EQ(owned("火凤羽袍制造书"), 59);
}

}  // namespace
