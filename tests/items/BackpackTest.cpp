/*
 * Tests the backpack screen: its grid, its tabs, and what the action button does for food, packs,
 * fragments, equipment, blueprints and supplies. A test sets the counts, opens the scene and picks
 * an item, either through choose(), which taps the icon in the grid, or through showDecs(), which
 * needs no icon. The button named by Action then acts on the picked item. Results are read both
 * from the screen and from the stored counts, since the two have to agree.
 */
#include <tuple>

#include "data/RoleTool.h"
#include "items/CIcon.h"
#include "items/CangKu.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

constexpr char Action[] = "Button_2_3_0_2";

class Backpack : public GameTest {
protected:
    /// The icon of an item in the grid, or null.
    static CIcon* iconOf(const char* name) {
        // Needs an open backpack, as at(0) throws without a scroll view. Items are compared by
        // address, which works because a name leads to the one catalogue object that the icon
        // holds too.
        for (Node* node : screen::nodes(screen::findAll("ScrollView_1").at(0))) {
            auto* icon = dynamic_cast<CIcon*>(node);
            if (icon && icon->getItem() == getDaojuByName(name)) return icon;
        }
        return nullptr;
    }

    void choose(const char* name) {
        // A fatal assertion in a helper leaves the helper alone, not the test; here it keeps the
        // next line from using a null icon.
        ASSERT_NE(iconOf(name), nullptr) << name;
        tap(iconOf(name)->getClickBtn());
        EXPECT_EQ(textOf("Text_6"), name);
    }
};

TEST_F(Backpack, ListsWhatIsOwnedWithoutGapsAndRemembersItsTab) {
    const std::vector<const Daoju*> items = CangKu::getObjectByType("道具");
    // Gives counts 1, 4, 9, 0, 5, 12, 21, 0 and so on: every fourth item is not owned and would
    // leave a gap.
    for (int index = 0; index < std::ssize(items); ++index) setDaojuCount(items[index], (index + 1) % 4 * (index + 1));
    addDaojuByName("关羽碎片", 3);
    open(scene::Backpack);
    EXPECT_FALSE(find<Button>(Action)->isEnabled());

    EXPECT_EQ(iconOf(items[3]->getName().c_str()), nullptr);
    // The item at index 4 moves up into the fourth place, 44 + 3 * 87 = 305, because the one at
    // index 3 is left out.
    EXPECT_EQ(iconOf(items[4]->getName().c_str())->getPositionX(), 44 + 3 * 87);
    choose(items[4]->getName().c_str());
    screenshot("items/backpack");
    for (const Daoju* item : items) {
        if (getDaojuCount(item) == 0) continue;
        screen::findOfType<CangKu>()->showDecs(item);
        EXPECT_FALSE(find<Text>("Text_6_0")->overflows()) << item->getName();
    }

    tapText("碎片");
    // No tab is tapped after reopening, so the fragment can be found only if the tab was
    // remembered.
    open(scene::Backpack);
    EXPECT_NE(iconOf("关羽碎片"), nullptr);
}

TEST_F(Backpack, FeedsBeyondTheLimitUntilTheFoodRunsOut) {
    const int gain = getDaojuByName(item::RiceBall)->getDaojuValue();
    setDaojuByName(item::Stamina, 500);
    setDaojuByName(item::RiceBall, 2);
    open(scene::Backpack);
    choose(item::RiceBall);

    tap(Action);
    EXPECT_TRUE(shows(format("体力+%d", gain)));
    EXPECT_EQ(iconOf(item::RiceBall)->getCountText()->getString(), "1");
    tap(Action);
    EXPECT_EQ(getDaojuCountByNmme(item::Stamina), 500 + 2 * gain);
    EXPECT_EQ(iconOf(item::RiceBall), nullptr);
    EXPECT_FALSE(find<Button>(Action)->isEnabled());

    // The grid has no icon for an item that has run out, so it is shown directly. The button then
    // answers with a notice, and stamina stays as it was.
    screen::findOfType<CangKu>()->showDecs(getDaojuByName(item::RiceBall));
    tap(Action);
    EXPECT_TRUE(shows("饭团不足"));
    EXPECT_EQ(getDaojuCountByNmme(item::Stamina), 500 + 2 * gain);
}

TEST_F(Backpack, OpensAPackFromItsLevelOnAndKeepsOneThatHoldsNothing) {
    // The fixed 70 beads and the single draw of 7, sure to come as it has no rival, add up to the
    // 77 expected below. The level pack has no row in this table.
    useTable("WJ_GiveSet", R"({"_Type": "十级礼包", "_MustGet": "魂珠*70,2J关羽", "_CouldGet": "魂珠*7:1"})");
    const int level = getDaojuByName("十级礼包")->getDaojuValue();
    setDaojuByName("十级礼包", 1);
    setDaojuByName(item::LevelPack, 1);
    open(scene::Backpack);

    // One level short first, then exactly the level, to pin the limit itself as sufficient.
    setDaojuByName(item::Level, level - 1);
    choose("十级礼包");
    tap(Action);
    EXPECT_TRUE(shows(format("需要人物等级%d级才能开启", level)));

    setDaojuByName(item::Level, level);
    tap(Action);
    EXPECT_TRUE(shows("魂珠x77"));
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 77);
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType("关羽"), SizeIs(1));
    screenshot("items/backpack-pack");
    tapText("确定");
    EXPECT_EQ(iconOf("十级礼包"), nullptr);

    choose(item::LevelPack);
    tap(Action);
    EXPECT_EQ(getDaojuCountByNmme(item::LevelPack), 1);
    // Opening a pack without a row reports a fault that names it; the pack is not used up.
    EXPECT_THAT(takeResourceFaults(), ElementsAre(HasSubstr(item::LevelPack)));
}

TEST_F(Backpack, ComposesAHeroFromEnoughFragments) {
    const int needed = findPlayableHero("貂蝉")->getHCSPCount();
    // One fragment more than needed, so that composing leaves 1 and a second attempt falls short.
    setDaojuByName("貂蝉碎片", needed + 1);
    setDaojuByName("张飞碎片", 4);
    setDaojuByName("黄巾军碎片", 1);
    open(scene::Backpack);
    tapText("碎片");
    choose("貂蝉碎片");
    screenshot("items/backpack-fragments");

    tap(Action);
    wait(0.5F);
    EXPECT_EQ(textOf("Text_17_0"), "貂蝉");
    screenshot("items/hero-obtained");
    tapText("确定");
    EXPECT_TRUE(shows(format("1/%d", needed)));

    tap(Action);
    EXPECT_TRUE(shows("貂蝉碎片不足"));
    choose("黄巾军碎片");
    EXPECT_TRUE(shows("不可合成"));
    EXPECT_FALSE(find<Button>(Action)->isEnabled());

    // Entering the game again shows that the hero and the spent fragments were both saved.
    enterGame();
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType("貂蝉"), SizeIs(1));
    EXPECT_EQ(getDaojuCountByNmme("貂蝉碎片"), 1);
}

TEST_F(Backpack, LeadsToTheScreenWhereAnItemIsNeeded) {
    doGetRole("关羽", 0);
    const auto* weapon = getDaojusByType<Daoju_Equip>(itemtype::Weapon).front();
    // The blacksmith opens on the page of the item, whose tab is then the one disabled.
    const std::tuple<const Daoju*, const char*, const char*> cases[] = {
        {getDaojusByType(itemtype::Gem).front(), scene::Blacksmith, "Button_1_XQ"},
        {getDaojusByType(itemtype::ForgingBook).front(), scene::Blacksmith, "Button_1_DZ"},
        {weapon, scene::HeroAttributes, nullptr},
    };
    for (const auto& [item, destination, pageTab] : cases) {
        open(scene::Backpack);
        screen::findOfType<CangKu>()->showDecs(item);
        // Both checks hold for all three cases: the weapon shows its stat bonus in place of a
        // description, the other two the reverse.
        EXPECT_EQ(shows(AttackStat.bonusText(weapon->getGrow())), item == weapon);
        EXPECT_EQ(shows(item->getDesc()), item != weapon);
        if (item == weapon) screenshot("items/backpack-equipment");
        tap(Action);
        waitForScene(destination);
        if (pageTab) {
            EXPECT_FALSE(find<Widget>(pageTab)->isEnabled()) << pageTab;
        }
    }
}

TEST_F(Backpack, SellsBlueprintsOneAtATime) {
    // Static, so that the address handed to the counts and to the screen stays valid after the
    // test body ends.
    static const Daoju blueprint({.type = itemtype::Blueprint, .name = "图纸", .saveKey = "图纸", .price = 70});
    setDaojuCount(&blueprint, 2);
    setDaojuByName(item::Silver, 0);
    open(scene::Backpack);
    screen::findOfType<CangKu>()->showDecs(&blueprint);
    EXPECT_TRUE(shows("出售价:70银币"));

    // Each tap sells one piece: 2 * 70 = 140 silver, after which nothing is left to sell.
    tap(Action);
    tap(Action);
    EXPECT_EQ(getDaojuCountByNmme(item::Silver), 140);
    EXPECT_EQ(getDaojuCount(&blueprint), 0);
    EXPECT_FALSE(find<Button>(Action)->isEnabled());
}

TEST_F(Backpack, IsWhereALackOfStaminaLeads) {
    // Lets the first tick of the clock pass, which fills up a new player's stamina and would
    // overwrite the 2 set next.
    wait(1);
    setDaojuByName(item::Stamina, 2);
    // Asking for 5 with 2 in stock takes nothing, not even the 2, and brings up the supply popup
    // used below.
    EXPECT_FALSE(deleteDaojuByName(item::Stamina, 5));
    EXPECT_TRUE(shows("体力不足"));
    EXPECT_EQ(getDaojuCountByNmme(item::Stamina), 2);

    // A time beginning with 29, then 289 within 12 seconds, shows that the countdown is running.
    waitForText("下次恢复体力:29");
    waitForText("下次恢复体力:289秒", 12);
    screenshot("items/supply-stamina");
    tapBeside("道具补充", "Button_2");
    waitForScene(scene::Backpack);

    tap("Button_1_0/Button_16");
    EXPECT_EQ(textOf("Text_1_0"), scene::SupplyIngots);
    screenshot("items/supply-ingots");
    tap("Button_3");
    EXPECT_FALSE(shows("商店购买"));
}

}  // namespace
