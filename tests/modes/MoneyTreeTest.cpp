/*
 * Checks the money tree, a daily battle that pays silver in proportion to the damage dealt. The
 * payout rule is tested alone; the other tests go through the daily page, mostly on to the battle.
 * The fixture gives the mode a team and empties the silver, so silver found later is a reward, and
 * plantTrees settles by the hit points whether the tree falls. Page and battle share the stored
 * levels beaten, chosen level and runs of today.
 */
#include <set>

#include "battle/RC_YQS.h"
#include "data/DailyReset.h"
#include "data/MoneyTree.h"
#include "data/Role2.h"
#include "heroes/Team.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"

using testing::ElementsAre;

namespace {

TEST(MoneyTreePayout, IsTheShareOfTheDamageRoundedDown) {
    // With 25 silver on a tree of 100 hit points, 50 damage earns 12.5, paid as 12, and 28 earns
    // exactly 7. Damage beyond the hit points, such as 900, earns no more than the full 25.
    const int cases[][2] = {{0, 0}, {50, 12}, {28, 7}, {100, 25}, {900, 25}};
    for (const auto& [damage, paid] : cases) {
        EXPECT_THAT(moneytree::payout({{"银币", 25}}, damage, 100), ElementsAre(GiveInfo("银币", paid))) << damage;
    }
}

class MoneyTree : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const int guan = doGetRole("关羽", 2)->getObjectID();
        Team{{guan, doGetRole("张飞", 2)->getObjectID()}, guan}.confirmFor(teammode::MoneyTree, NoPreset);
        setDaojuByName(item::Silver, 0);
    }

    /// Two levels whose trees have so many hit points, and pay one silver for each.
    void plantTrees(int hitPoints) {
        // Hit points and reward are the same number, so damage * reward / hit points is the damage
        // itself, and silver can be compared with it directly.
        const std::string row = format(
            R"({"_GQ_Title": "树", "_GQ_Name": "未开启", "_GQ_Enemy": "摇钱树", "_GQ_CouldGets": "银币*%d",
                "GoTo": "摇钱树副本", "RoleData": "摇钱树:%d,1,1,1", "ImageBack": "backdrop/grove.jpg"})",
            hitPoints, hitPoints);
        useTable("FB_YQS_Set", row + "," + row);
    }

    void openDailyPage() {
        open(scene::Chapters);
        tapText("日常副本");
    }
    static int silver() { return getDaojuCountByNmme(item::Silver); }
};

TEST_F(MoneyTree, PaysForTheDamageOfElevenTurns) {
    // More than the two heroes can deal in eleven turns, so the tree stands and the level does not
    // count as beaten.
    plantTrees(100000);
    openDailyPage();
    tapText("挑战");
    waitForScene(scene::MoneyTreeBattle);
    wait(4);
    screenshot("modes/money-tree-battle");
    waitUntil([] { return silver() > 0; }, 120, "the reward");

    const auto* battle = screen::findOfType<RC_YQS>();
    // The added hit points are negative after a loss, hence the sign.
    const int damage = -battle->getRole(Side::Enemy, 0)->getAddHP();
    wait(5);
    screenshot("modes/money-tree-reward");
    // Turns are counted from zero, so 10 is the eleventh.
    EXPECT_EQ(battle->getTurnCount(), 10);
    EXPECT_EQ(battle->getRole(Side::Own, 0)->getAddHP(), 0);
    EXPECT_EQ(silver(), damage);
    EXPECT_EQ(moneytree::LevelsBeaten.get(), 0);

    tapText("确定");
    waitForScene(scene::Chapters);
    EXPECT_EQ(textOf("ScrollView_12/Text_222"), "1/2");
    tap("Button_peizhiDuiwu");
    EXPECT_EQ(NowAttType.get(), teammode::MoneyTree);
}

TEST_F(MoneyTree, AFelledTreeCanBeSweptUpToTheDailyLimit) {
    plantTrees(500);
    openDailyPage();
    EXPECT_FALSE(shows("扫荡"));
    tapText("挑战");
    waitUntil([] { return silver() > 0; }, 60, "the reward");
    tapText("确定");
    EXPECT_EQ(moneytree::LevelsBeaten.get(), 1);

    tapText("扫荡");
    tapText("确定");
    // 500 for the challenge and 500 for the sweep. They use up the day's two runs, so neither
    // button is left.
    EXPECT_EQ(silver(), 1000);
    EXPECT_FALSE(shows("扫荡") || shows("挑战"));
}

TEST_F(MoneyTree, NoArrowLeadsBeyondTheFirstOrTheLastLevel) {
    const int last = static_cast<int>(moneytree::levels().size()) - 1;
    for (const int level : {0, 1, last}) {
        moneytree::ChosenLevel.set(level);
        openDailyPage();
        EXPECT_EQ(isShown("Button_18"), level > 0) << level;
        EXPECT_EQ(isShown("Button_18_0"), level < last) << level;
    }
}

TEST_F(MoneyTree, AChallengeFightsThePressedCardAndCountsFromToday) {
    moneytree::LevelsBeaten.set(2);
    MoneyTreeRunsToday.set(1);
    openDailyPage();
    tap("Button_18_0");
    wait(0.5f);
    screenshot("modes/daily");
    std::set<std::string> groves;
    for (const NodePtr& card : find("ScrollView_12")->getChildren()) {
        groves.insert(widget<ImageView>(card.get(), "Grove")->getPicture().getFile());
    }
    EXPECT_EQ(groves.size(), find("ScrollView_12")->getChildren().size()) << "each level has a grove of its own";
    tap("Button_18_0");
    wait(0.5f);
    passDays(1);
    wait(16);

    // The next level is locked, and the old card can still be pressed while it slides away.
    Node* challenge = find("ScrollView_12/Button_95_0_0_0");
    tapAt(find("Button_18_0")->getWorldBounds().center());
    // Shorter than the half second given to the slide above: the old card is still moving, so its
    // bounds are read at the moment of the touch.
    wait(0.35f);
    ASSERT_EQ(moneytree::ChosenLevel.get(), 3);
    tapAt(challenge->getWorldBounds().center());
    waitForScene(scene::MoneyTreeBattle);
    EXPECT_EQ(moneytree::ChosenLevel.get(), 2);
    EXPECT_EQ(find<ImageView>("Image_back")->getPicture().getFile(), moneytree::levels()[2].background);
    // Yesterday's run is forgotten. The count would be 2 if it had survived the change of day.
    EXPECT_EQ(MoneyTreeRunsToday.get(), 1);
}

}  // namespace
