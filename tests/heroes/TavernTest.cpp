/*
 * Tests the summoning screen: the odds behind a token, the row of cards on the table, what a
 * summon costs and when a hero is granted. The fixture stocks tokens before a test opens the
 * scene; taps then spend them, and the results are read back from the stores and the card
 * positions. A position counts once its card has come to rest, so cardPlaces() waits before it
 * reads.
 */
#include <map>

#include "data/RoleTool.h"
#include "engine/base/Random.h"
#include "framework/Counters.h"
#include "heroes/JiuGuanScene.h"
#include "heroes/Summon.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"

using testing::_;
using testing::ElementsAre;
using testing::Pair;

namespace {

constexpr char Low[] = "Button_36";
constexpr char Middle[] = "Button_36_0";
constexpr char ForIngots[] = "Button_36_1_0";

class Tavern : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* token : {item::LowSummonToken, item::MiddleSummonToken}) setDaojuByName(token, 10);
        setDaojuByName(item::HighSummonToken, 0);
    }

    static int heroCount() { return static_cast<int>(RoleTool::getInstance()->getHeloByType(herofilter::All).size()); }
    std::vector<float> cardPlaces() {
        wait(2.5f);
        std::vector<float> places;
        for (const NodePtr& card : find("PageView_2")->getChildren()) places.push_back(card->getPositionX());
        return places;
    }
};

TEST_F(Tavern, EachTokenHasItsOdds) {
    const auto tally = [](const char* token) {
        std::map<int, int> counts;
        // 210 divides by 3 and by 7, so consecutive rolls give exact shares: 70 each for three
        // equal chances, 140 to 70 for 2:1, and 180 to 30 for 6:1.
        for (int roll = 0; roll < 210; ++roll) {
            engine::setRandomSource([roll] { return roll; });
            ++counts[drawSummon(token, summonPool()).value];
        }
        engine::setRandomSource({});
        return counts;
    };
    EXPECT_THAT(tally(item::LowSummonToken), ElementsAre(Pair(3, 70), Pair(4, 70), Pair(5, 70)));
    EXPECT_THAT(tally(item::MiddleSummonToken), ElementsAre(Pair(1, 140), Pair(2, 70)));
    EXPECT_THAT(tally(item::HighSummonToken), ElementsAre(Pair(2, 180), Pair(3, 30)));
}

TEST_F(Tavern, DealsRowsOfFiveAndTakesNothingWhileTheLastCardTurns) {
    open(scene::Tavern);
    screenshot("heroes/tavern");
    EXPECT_FALSE(widget<Text>(runningScene(), "HelpText")->overflows());
    const int before = heroCount();
    tap(Low);
    tap(Low);
    EXPECT_THAT(cardPlaces(), ElementsAre(120, 320));

    // After the pause a new row begins. Four Middle and one Low fill its five places, and the
    // sixth tap falls while the last card turns. Hence four more heroes and six of ten tokens
    // left.
    for (const char* button : {Middle, Middle, Middle, Middle, Low, Middle}) tap(button);
    EXPECT_EQ(heroCount(), before + 4);
    EXPECT_EQ(textOf("Text_10002"), "6");
    EXPECT_THAT(cardPlaces(), ElementsAre(120, 320, 520, 720, 920));
    screenshot("heroes/tavern-row");

    tap("PageView_2/Button_1");
    EXPECT_TRUE(shows("体力资质"));
    screenshot("heroes/tavern-description");
    tapAt({20, 480});
    EXPECT_FALSE(shows("体力资质"));

    tap(Low);
    EXPECT_THAT(cardPlaces(), ElementsAre(120));
    // Two summons in the first row, five in the second and one in the third; the refused tap is
    // not counted.
    EXPECT_EQ(getCountByKey(SummonsMade), 8);
}

TEST_F(Tavern, TakesNothingForASummonThatCannotBeMade) {
    // One summon takes 100 and leaves 99, too little for the second.
    setDaojuByName(item::Ingots, 199);
    open(scene::Tavern);
    tap(ForIngots);
    tap(ForIngots);
    EXPECT_TRUE(shows("元宝不足"));
    EXPECT_EQ(getDaojuCountByNmme(item::Ingots), 99);
    EXPECT_EQ(getCountByKey(SummonsMade), 1);

    open(scene::Backpack);
    // With an empty hero table there is nobody to draw, so the token must stay.
    useTable("WJ_Helo", "");
    open(scene::Tavern);
    tap(Middle);
    EXPECT_EQ(getDaojuCountByNmme(item::MiddleSummonToken), 10);
}

TEST_F(Tavern, AHeroOfQualitySIsGrantedAtOnceAndPresentedBeforeItsCardGoesOn) {
    open(scene::Tavern);
    bool done = false;
    screen::findOfType<JiuGuanScene>()->addCard("赵云", 3, [&done] { done = true; });
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType("赵云"), ElementsAre(_));
    wait(1.1f);
    screenshot("heroes/tavern-turn");
    // The card rests at 524 until the presentation is confirmed, and the callback waits with it.
    EXPECT_THAT(cardPlaces(), ElementsAre(524));
    EXPECT_FALSE(done);
    tapText("确定");
    EXPECT_THAT(cardPlaces(), ElementsAre(120));
    EXPECT_TRUE(done);
}

}  // namespace
