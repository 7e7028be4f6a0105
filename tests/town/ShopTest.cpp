/*
 * Checks how goods are listed, priced, limited and sold, first by calling the shop's rules
 * directly and then by tapping through the shop, mystery shop and VIP screens. Rows given as
 * structs become table text that is put in place before goods are listed or a scene opens, so a
 * test decides what is on sale. Where a test leaves the goods table alone and needs a price, it
 * reads it off the screen. Outcomes are read from item counts, stored counters and shown text, in
 * places after a restart or on a later day.
 */
#include <limits>

#include "data/DailyReset.h"
#include "data/Role2.h"
#include "data/RoleTool.h"
#include "data/UserData.h"
#include "framework/Calendar.h"
#include "framework/Counters.h"
#include "items/DaojuTool.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"
#include "tests/support/RuleTest.h"
#include "town/Shop.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

constexpr char Plus[] = "Button_3_0_998";
constexpr char Minus[] = "Button_3_0_999";
constexpr char Quantity[] = "Text_1_0_0_0_0";
constexpr char Total[] = "Text_1_0_0_0_0_0";
constexpr char Buy[] = "Button_2_sure";

/// A row of a goods table, paid in ingots.
struct Row {
    int id = 1;
    const char* name = item::RiceBall;
    const char* smallType = "";
    // What one unit grants, such as "2J关羽,银币x5"; an entry without a count grants one. Left empty,
    // the unit is the named item itself.
    const char* gets = "";
    const char* condition = "";
    int price = 15;
    // Tenths of the price to be paid, with 10 for the full price. At 5, a price of 15 becomes 7 a
    // unit, as the half is dropped.
    int zhe = 10;
    // Units for sale in a day, with zero for no limit.
    int maxCount = 0;
    // Both level bounds are inclusive, and a zero in the upper one leaves the range open at the
    // top.
    int minLevel = 0;
    int maxLevel = 0;
};

// Joins the rows with commas and puts no brackets around them. Strings are copied in unescaped, so
// a quote inside a name would break the table.
std::string json(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        text += format(R"(%s{"_ID": %d, "_Type": "道具", "_SmallType": "%s", "_Name": "%s", "_Gets": "%s",
            "_TiaoJian": "%s", "_CostName": "元宝", "_CostOne": %d, "_Zhe": %d, "_MaxCount": %d, "_MinLevel": %d,
            "_MaxLevel": %d, "_TypeDesc": "", "_IconPath": "", "_Desc": ""})",
                       text.empty() ? "" : ",", row.id, row.smallType, row.name, row.gets, row.condition, row.price,
                       row.zhe, row.maxCount, row.minLevel, row.maxLevel);
    }
    return text;
}

int owned(std::string_view name) {
    return getDaojuCountByNmme(name);
}

class Goods : public RuleTest {
protected:
    static std::vector<int> listed(const std::string& smallType = {}) {
        std::vector<int> ids;
        for (const ShopGood* good : listGoods(ShopTable, "道具", smallType).goods) ids.push_back(good->id);
        return ids;
    }

    // Replaces the table with this one row. The reference is to the good itself, not into the
    // temporary list, and at(0) throws if the row's condition or level keeps it off the list.
    const ShopGood& only(const Row& row) {
        writeTable(ShopTable, json({row}));
        return *listGoods(ShopTable, "道具", {}).goods.at(0);
    }
};

TEST_F(Goods, AreListedBySubTabConditionAndLevel) {
    // With wins at 2, row 1 is ruled out, and an empty sub-tab name then picks B, the sub-tab of
    // the first row whose condition holds. That is so even at level 9, where B has nothing to list
    // although row 3 in A could be.
    writeTable(ShopTable, json({{.id = 1, .smallType = "A", .condition = "wins:3"},
                                {.id = 2, .smallType = "B", .minLevel = 10, .maxLevel = 20},
                                {.id = 3, .smallType = "A"},
                                {.id = 4, .smallType = "B", .minLevel = 10}}));
    setCountByKey("wins", 2);
    const std::pair<int, std::vector<int>> byLevel[] = {{9, {}}, {10, {2, 4}}, {20, {2, 4}}, {21, {4}}};
    for (const auto& [level, ids] : byLevel) {
        setDaojuByName(item::Level, level);
        EXPECT_EQ(listed(), ids) << level;
    }
    EXPECT_THAT(listed("A"), ElementsAre(3));
    // Exactly 3 meets wins:3. Row 1 is back, so A is the first sub-tab again and both its rows are
    // listed.
    setCountByKey("wins", 3);
    EXPECT_THAT(listed(), ElementsAre(1, 3));
}

TEST_F(Goods, CostTheUnitPriceRoundedDownAndGrantEveryUnit) {
    // 15 * 5 / 10 = 7.5 is cut to 7 for a unit, so three cost 21. Rounding the sum instead would
    // ask 22, more than the 21 ingots owned.
    const ShopGood& good = only({.gets = "2J关羽,银币x5", .zhe = 5});
    setDaojuByName(item::Ingots, 21);
    EXPECT_EQ(buyGoods(good, 3), Purchase::Made);
    restart();
    EXPECT_EQ(owned(item::Ingots), 0);
    EXPECT_EQ(owned(item::Silver), 15);
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType("关羽"), SizeIs(3));
    EXPECT_EQ(getCountByKey("消费元宝"), 21);
}

TEST_F(Goods, AreRefusedWhenThePriceOrTheYieldWouldOverflow) {
    constexpr int Most = std::numeric_limits<int>::max();
    setDaojuByName(item::Ingots, Most);
    // A million times 3000 is 3,000,000,000, past the int limit of 2,147,483,647. A product that
    // wrapped round would be negative and pass for affordable.
    EXPECT_EQ(buyGoods(only({.gets = "银币", .price = 1'000'000}), 3000), Purchase::TooDear);
    // Here the price is a mere 45,000, and it is the silver to be granted that would not fit.
    // Neither refusal may take or give anything.
    EXPECT_EQ(buyGoods(only({.gets = "银币x1000000"}), 3000), Purchase::TooLarge);
    EXPECT_EQ(owned(item::Ingots), Most);
    EXPECT_EQ(owned(item::Silver), 0);
}

class Shops : public GameTest {
protected:
    void openWith(const std::vector<Row>& rows) {
        useTable(ShopTable, json(rows));
        open(scene::Shop);
    }

    // Needs the popup of a good to be open. The second tap closes the message about the outcome.
    void buy() {
        tap(Buy);
        tapText("确定");
    }
};

TEST_F(Shops, ShowEveryTabOfTheShippedGoods) {
    setDaojuByName(item::Level, 25);
    tapText("商店");
    screenshot("town/shop");
    tapText("十万银币");
    EXPECT_EQ(find<Text>(Total)->getTextColor(), (Color{154, 0, 0}));
    screenshot("town/shop-popup");
    tap(Buy);
    EXPECT_TRUE(shows("您【元宝】不足，购买失败"));
    tapText("确定");
    tapText("取消");
    EXPECT_EQ(owned(item::Ingots), 200);

    tapText("锻造");
    tapText("装备");
    EXPECT_TRUE(shows("青铜戈"));
    hold("Button_14");
    screenshot("town/shop-forge");
    release();

    setCountByKey("成就点", 100);
    tapText("积分");
    EXPECT_FALSE(isShown("Image_21"));
    tapText(item::RoastMeat);
    buy();
    EXPECT_EQ(textOf("Text_1666"), std::to_string(owned("成就点")));
    EXPECT_LT(owned("成就点"), 100);
    screenshot("town/shop-points");
}

TEST_F(Shops, KeepTheDailyLimitUntilTheSubTabIsListedOnANewDay) {
    const Row other{.id = 2, .name = item::RoastMeat, .smallType = "B", .maxCount = 1};
    openWith({{.smallType = "A", .maxCount = 2}, other});
    // Good 2 is not bought in this test. Its count is set by hand, to show later which sub-tab a
    // new day has reset.
    const StoredKey<int> otherBought{"Buy_2"};
    otherBought.set(1);
    tap("ScrollView_1/Button_1");
    EXPECT_EQ(textOf("Button_4_9/Text_1"), getDaojuByName(item::RiceBall)->getDesc()) << "of the item, without its own";
    // The popup starts at one, so the first tap reaches the limit of two and the second is turned
    // down.
    tap(Plus);
    tap(Plus);
    EXPECT_TRUE(shows("商店今日仅剩这么多了"));
    EXPECT_EQ(textOf(Total), "30");
    tap(Buy);
    EXPECT_TRUE(shows("购买成功，获得【饭团】x2"));
    tapText("确定");
    // Goes past the popup to the purchase itself. With the limit used up it must not sell again,
    // so 200 - 2 * 15 leaves 170.
    screen::findOfType<Shop>()->doBuy();
    EXPECT_EQ(owned(item::Ingots), 170);
    EXPECT_TRUE(isShown("ScrollView_1/Image_1_0"));

    open(scene::Shop);
    tap("ScrollView_1/Button_1");
    EXPECT_TRUE(shows("该商品今日已经售罄了,请每日再来。"));
    EXPECT_FALSE(isShown(Buy));

    passDays(1);
    enterGame();
    open(scene::Shop);
    EXPECT_EQ(textOf("Text_1_1"), "0/2");
    // Opening the shop listed A and reset its count; B keeps the old count until its own tab is
    // tapped.
    EXPECT_EQ(otherBought.get(), 1);
    tapText("B");
    EXPECT_EQ(otherBought.get(), 0);
}

TEST_F(Shops, OpenADailyLimitAgainOnEachNewDayOverALeapDay) {
    useTable(ShopTable, json({{.maxCount = 1}}));
    const int ingots = owned(item::Ingots);
    const int riceBalls = owned(item::RiceBall);
    for (const int day : {20280228, 20280229, 20280301}) {
        SCOPED_TRACE(day);
        // The first pass may jump from another date altogether; the next two move one day each,
        // since 2028 has a 29 February.
        passDays(daysBetween(CurrentDate.get(), day));
        open(scene::MainCity);
        open(scene::Shop);
        EXPECT_EQ(textOf("Text_1_1"), "0/1");
        tap("ScrollView_1/Button_1");
        buy();
        open(scene::Shop);
        tap("ScrollView_1/Button_1");
        EXPECT_TRUE(shows("该商品今日已经售罄了,请每日再来。"));
    }
    EXPECT_EQ(owned(item::Ingots), ingots - 3 * 15);
    EXPECT_EQ(owned(item::RiceBall), riceBalls + 3);
}

TEST_F(Shops, ListNoMoreSubTabsThanTheLayoutHolds) {
    std::vector<Row> rows;
    for (const char* smallType : {"A", "B", "C", "D", "E", "F"}) {
        rows.push_back({.id = static_cast<int>(rows.size()) + 1, .smallType = smallType});
    }
    openWith(rows);
    std::vector<std::string> shown;
    for (Node* label : screen::findAll("ListView_2/Text_4")) shown.push_back(screen::captionOf(*label));
    EXPECT_THAT(shown, ElementsAre("A", "B", "C", "D", "E"));
    tapText("E");
    EXPECT_THAT(screen::findAll("ScrollView_1/Button_1"), SizeIs(1));
    EXPECT_FALSE(dynamic_cast<Widget&>(*find<ListView>("ListView_2")->getItem(4)).isEnabled());
}

TEST_F(Shops, ShowNoVipProgressBeforeTheFirstLevelCheck) {
    // A next price of zero would be a divisor of zero for the bar, which has to read 0 percent all
    // the same.
    NextVipPrice.set(0);
    setDaojuByName(item::VipPoints, 300);
    open(scene::Shop);
    EXPECT_EQ(textOf("Text_18_0_0_0"), "300/0");
    EXPECT_EQ(find<LoadingBar>("LoadingBar_1")->getPercent(), 0);
}

TEST_F(Shops, CountFasterWhileAButtonIsHeldAndSellWhatThePopupShows) {
    openWith({{.price = 1}});
    tap("ScrollView_1/Button_1");
    // From 1 to 31 is 30 steps in 2.3 seconds; a second on the other button then takes 13 off.
    hold(Plus, 2.3f);
    release();
    EXPECT_EQ(textOf(Quantity), "31");
    hold(Minus, 1);
    release();
    EXPECT_EQ(textOf(Quantity), "18");

    const int before = owned(item::RiceBall);
    // Lists another tab behind the open popup. None of the rows is of that type, so the purchase
    // has to go by the good in the popup and its quantity of 18.
    screen::findOfType<Shop>()->initType("养成", {});
    buy();
    EXPECT_EQ(owned(item::RiceBall), before + 18);
    EXPECT_EQ(owned(item::Ingots), 182);
}

TEST_F(Shops, TakeADragOfTheGridForNoTap) {
    openWith(std::vector<Row>(9));
    drag("ScrollView_1/Button_1", {0, 70});
    settle();
    EXPECT_FALSE(isShown(Buy));
    tap("ScrollView_1/Button_1");
    EXPECT_TRUE(isShown(Buy));
}

TEST_F(Shops, TheMysteryShopSellsForSoulBeads) {
    setDaojuByName(item::SoulBeads, 90);
    open(scene::MysteryShop);
    screenshot("town/mystery-shop");
    tapText("将魂");
    tapText("蜀国");
    tapText("关羽碎片");
    tap(Plus);
    screenshot("town/mystery-shop-popup");
    const int price = std::stoi(textOf(Total));
    buy();
    EXPECT_EQ(owned("关羽碎片"), 2);
    EXPECT_EQ(textOf("Button_1_1/Text_2"), std::to_string(90 - price));
    EXPECT_TRUE(shows("2/10"));
}

TEST_F(Shops, TheMysteryShopDecomposesAllButFiveOfTheListedHeroes) {
    useTable("WJ_YangCheng", R"({"Type": "升星", "Level": 0, "Mate": "星月石*10", "CostWJ": "", "Cost": ""})");
    // With the one added below there are eight heroes, so keeping five leaves three for the
    // automatic choice.
    for (const char* name : {"张飞", "张飞", "赵云", "曹操", "孙权", "小乔", "吕布"}) doGetRole(name, 0);
    doGetRole("关羽", 1)->getRoleData()->star = 1;
    open(scene::MysteryShop);
    tapText("分解");
    tapText("自动选择");
    EXPECT_TRUE(shows("最少保留5个武将"));
    EXPECT_THAT(screen::findAll("ScrollView_2/Button_1"), SizeIs(3));
    wait(3);
    screenshot("town/mystery-shop-decompose");

    // Swaps the last automatic pick for the last hero in the list. That one brings 10 soul beads
    // and the others 3 each, which makes the 16.
    tap(screen::findAll("ScrollView_2/Button_1").back());
    tap(screen::findAll("ScrollView_6/Button_2").back());
    EXPECT_EQ(textOf("Text_4_0_0"), "16");
    tap("Button_95_0_0_0_999");
    EXPECT_TRUE(shows("张飞碎片x2"));
    EXPECT_TRUE(isShown("Text_404"));

    enterGame();
    EXPECT_EQ(owned(item::SoulBeads), 3 + 3 + 10);
    EXPECT_EQ(owned("关羽碎片"), 3);
    EXPECT_EQ(owned(item::StarStone), 8) << "four fifths of the star-up";
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType(herofilter::Quality, "C"), SizeIs(5));
}

TEST_F(Shops, TheMysteryShopDecomposesTenAtOnceAtMost) {
    // Seventeen less the five to be kept would leave twelve, so it is the limit of ten that stops
    // the choice.
    addDaojuByName("2J张飞", 17);
    open(scene::MysteryShop);
    tapText("分解");
    tap(find("Image_1_12")->getChildren().at(2).get());
    tapText("自动选择");
    tapText("自动选择");
    tap(screen::findAll("ScrollView_6/Button_2").at(10));
    EXPECT_TRUE(shows("一次最多分解10个武将"));
    EXPECT_THAT(screen::findAll("ScrollView_2/Button_1"), SizeIs(10));
}

TEST_F(Shops, TheVipBoardSellsEachReachedLevelsPackOnce) {
    open(scene::Shop);
    tap("Button_211");
    tap("Button_18");
    EXPECT_TRUE(shows("VIP0礼包"));
    screenshot("town/vip-0");

    setDaojuByName(item::VipPoints, 300);
    open(scene::MainCity);
    open(scene::Vip);
    EXPECT_EQ(textOf("Text_18_0_0_0"), "300/500");
    EXPECT_FLOAT_EQ(find<LoadingBar>("LoadingBar_1")->getPercent(), 60);
    const int price = std::stoi(textOf("Text_1_0_0_0_0_3"));
    // One ingot short is refused, while the exact price is accepted and leaves zero.
    setDaojuByName(item::Ingots, price - 1);
    tap("Button_2123");
    EXPECT_TRUE(shows("元宝不足"));
    setDaojuByName(item::Ingots, price);
    tap("Button_2123");
    tapText("确定");
    EXPECT_EQ(owned(item::Ingots), 0);
    EXPECT_EQ(owned("宝石袋"), 1);

    tap("Button_18");
    EXPECT_TRUE(find<Button>("Button_2123")->isEnabled());
    // The first step forward is back on the pack just bought, and the later ones are packs not yet
    // reached.
    for (int page = 2; page <= 9; ++page) {
        tap("Button_18_0");
        EXPECT_FALSE(find<Button>("Button_2123")->isEnabled()) << page;
    }
    EXPECT_TRUE(shows("VIP8特权"));
    screenshot("town/vip");
}

}  // namespace
