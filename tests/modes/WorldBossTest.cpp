/*
 * Plays the world boss mode against a server that the tests control. The clock decides the phase:
 * visitAt sets it before the page opens, and what the page offers follows the opening, closing and
 * end of the round. A fight sends a start and later a result, and the page shows the damage after
 * the way back. Tests let the server run the round, or fix its answers, make it fail or hold
 * replies back, and count the requests that reached it. The last two hold real fights against
 * limits and against the server's own figures.
 */
#include <algorithm>
#include <optional>
#include <set>

#include "battle/BossZDScene.h"
#include "data/BossFight.h"
#include "data/LineUp.h"
#include "data/Role2.h"
#include "engine/audio/Audio.h"
#include "framework/Json.h"
#include "heroes/Team.h"
#include "items/Inventory.h"
#include "modes/WorldBoss.h"
#include "server/topics/BossRound.h"
#include "server/topics/BossStandings.h"
#include "tests/battle/LineUps.h"
#include "tests/support/GameTest.h"
#include "tests/support/SlowLine.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Names of the server's requests, used to fix an answer, to make a request fail and to count how
// often it was sent.
constexpr char Poll[] = "showBossHomeInfo";
constexpr char Start[] = "startBossVs";
constexpr char Result[] = "saveBossVsResult";
constexpr char OpenBox[] = "giveBossBoxGift";

constexpr char Back[] = "Button_100";
constexpr char Challenge[] = "Button_4_0";
constexpr char Skip[] = "Button_4_1";
constexpr char MyDamage[] = "Image_1123/Text_1_0";
constexpr char BoxCount[] = "Text_1_3_0_2_0";

// The round that contains the start time of the test clock. Its opening, closing and end are the
// marks from which the tests below set their times.
constexpr server::BossRound Round = server::BossRound::at(GameDriver::StartTime);

/// Whether the node is drawn after the other one, and so over it where they meet.
bool isDrawnOver(Node& node, Node& other) {
    // Both paths run from the root down, so they share their beginning, and the first difference
    // lies among the children of the last common parent. The order of those two children decides
    // for everything below them.
    std::vector<Node*> path;
    std::vector<Node*> otherPath;
    for (Node* above = &node; above; above = above->getParent()) path.insert(path.begin(), above);
    for (Node* above = &other; above; above = above->getParent()) otherPath.insert(otherPath.begin(), above);
    std::size_t split = 0;
    while (split < path.size() && split < otherPath.size() && path[split] == otherPath[split]) ++split;
    // Without a common root there is no order to compare. If one path ends at the split, a node is
    // the other one or its ancestor, and the answer is false as well.
    if (split == 0 || split == path.size() || split == otherPath.size()) return false;
    const std::vector<Node*>& order = path[split - 1]->getDrawOrder();
    // Both searches run over the same list, so comparing the iterators compares positions: the
    // later child is drawn over the earlier one.
    return std::ranges::find(order, path[split]) > std::ranges::find(order, otherPath[split]);
}

TEST(WorldBossRules, TheButtonsFollowTheCooldownAndCloseBeforeTheFightDoes) {
    struct Case {
        int status, fightLeft, cooldown, price;
        bool isFree, canSkip;
    };
    // A cooldown of 0 or 1 second counts as over, and 2 does not. Skipping needs a price above
    // zero. With 5 seconds of the fight left a challenge is still in time, with 4 it is not, and
    // in status 2 neither button works.
    for (const Case& c :
         {Case{1, 60, 0, 10, true, false}, Case{1, 60, 1, 10, true, false}, Case{1, 60, 2, 10, false, true},
          Case{1, 60, 2, 0, false, false}, Case{1, 5, 0, 0, true, false}, Case{1, 4, 0, 0, false, false},
          Case{1, 4, 9, 10, false, false}, Case{2, 60, 0, 0, false, false}}) {
        const std::string data = format(R"({"bossStatus":%d,"bossStatusLessSec":%d,"cdLessSec":%d,"buyCdZuan":%d})",
                                        c.status, c.fightLeft, c.cooldown, c.price);
        // The report is read and judged at the same moment, 1000, so no time is taken off its
        // figures in between.
        const auto challenge = worldboss::challengeAt(worldboss::Report::read(JsonValue::parse(data), 1000), 1000);
        EXPECT_EQ(challenge.isFree, c.isFree) << data;
        EXPECT_EQ(challenge.offersSkip && challenge.isInTime, c.canSkip) << data;
    }
}

TEST(WorldBossRules, TimesAndDamageAreWrittenShort) {
    // 360061 seconds are 100 hours, 1 minute and 1 second. Hours may thus outgrow two digits, and
    // the last argument of the next case lets them be written with one.
    EXPECT_EQ(worldboss::countdownText("剩余", 360'061), "剩余 100:01:01");
    EXPECT_EQ(worldboss::countdownText("剩余", 119, 1), "剩余 0:01:59");
    EXPECT_EQ(worldboss::damageText(9999), "9999");
    // Shortening sets in at exactly 10000; 9999 is still written out.
    EXPECT_EQ(worldboss::damageText(10000), "1万");
}

class WorldBoss : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const int guan = doGetRole("关羽", 2)->getObjectID();
        // The boss is fought with the campaign team, so this mode needs no team of its own.
        Team{{guan, doGetRole("张飞", 2)->getObjectID()}, guan}.confirmFor(teammode::Campaign, NoPreset);
    }

    void visitAt(std::int64_t second) {
        setClock(second);
        open(scene::WorldBoss);
    }

    BossZDScene* waitForBattle() {
        waitForScene(scene::WorldBossBattle);
        return screen::findOfType<BossZDScene>();
    }

    /// Sees a battle out, and returns the damage dealt.
    int finishBattle() {
        // The damage is read while the result is still on show, because the battle's scene is left
        // right afterwards. No tap is needed for the way back. A caller that has to stop at the
        // result must wait for the battle itself.
        const BossZDScene* battle = waitForBattle();
        waitForText("造成伤害", 400);
        const int damage = battle->getDamageDealt();
        EXPECT_EQ(textOf("Text_2"), format("造成伤害：%d", damage));
        waitForScene(scene::WorldBoss);
        settle();
        return damage;
    }

    void answerWith(const char* request, const std::string& data) {
        // Wraps the data in the envelope of a successful reply, so callers write just the part
        // that the page reads.
        server().answer(request, R"({"status":1000,"data":)" + data + "}");
    }

    static int ingots() { return getDaojuCountByNmme(item::Ingots); }
    // A box may hold either kind of stone, so the tests compare the sum of both.
    static int stones() { return getDaojuCountByNmme("星月石") + getDaojuCountByNmme("精炼石"); }
};

TEST_F(WorldBoss, ARoundFromTheSignpostToTheLastBox) {
    // Fifteen seconds before the opening the page shows its countdown, and the wait for the
    // ranking below sees it change over by itself.
    setClock(Round.opens() - 15);
    open(scene::MainCity);
    tap("Button_1_0_2");
    tapText("军师指路");
    tapBeside("讨伐世界Boss", "Button_14_1");
    waitForText("距离开战 00:00:");
    screenshot("modes/boss-waiting");
    EXPECT_THAT(server().requests(Poll), SizeIs(1));
    EXPECT_EQ(Director::get().audio().getMusic(), "boosback.mp3");
    tap("Button_100_0");
    screenshot("modes/boss-rules");
    tapText("知道了");

    waitForText("伤害排行", 20);
    tapText("配置队伍");
    EXPECT_EQ(NowAttType.get(), teammode::Campaign);
    // Setting up the team has led away from the page, so it is opened again.
    open(scene::WorldBoss);
    tap(Challenge);
    wait(7);
    screenshot("modes/boss-battle");
    waitForText("造成伤害", 120);
    settle();
    screenshot("modes/boss-battle-result");
    EXPECT_TRUE(shows("威望：6"));
    EXPECT_FALSE(ShowFightAdvice.get());
    const int first = screen::findOfType<BossZDScene>()->getDamageDealt();
    tap("Button_8");
    waitForText(format("%d", first));
    EXPECT_FALSE(find<Button>(Challenge)->isEnabled());
    screenshot("modes/boss-cooldown");

    // The price is 10: with 9 the skip is turned down, and with exactly 10 it goes through and
    // leaves 0.
    setDaojuByName(item::Ingots, 9);
    tap(Skip);
    tapText("立即开始");
    EXPECT_TRUE(shows("元宝不足"));
    setDaojuByName(item::Ingots, 10);
    tap(Skip);
    tapText("立即开始");
    const int second = finishBattle();
    EXPECT_EQ(ingots(), 0);
    // The damage of both fights in the round is added up.
    EXPECT_EQ(textOf(MyDamage), format("%d", first + second));

    setClock(Round.closes() - 20);
    waitForText("讨伐战果", 60);
    settle();
    screenshot("modes/boss-ended");
    tapText("前去开箱");
    wait(4);
    screenshot("modes/boss-boxes");
    for (const char* count : {"1/2", "2/2"}) {
        const int before = stones();
        tapText("开启宝箱");
        EXPECT_EQ(textOf(BoxCount), count);
        // The stones gained must match the newest entry of the gift log, so what is told and what
        // is given agree.
        EXPECT_EQ(stones() - before, worldboss::giftLog().back().count);
    }
    screenshot("modes/boss-box-opened");
    EXPECT_FALSE(find<Button>("Button_7")->isEnabled());
    // Long enough for the page to ask the server once more. That reply must not bring the closed
    // dialog back.
    wait(31);
    EXPECT_FALSE(shows("讨伐战果"));
    EXPECT_EQ(find("ListView_1_987")->getChildrenCount(), 2);

    // Wherever it begins: on the figure, or on a board, which swallows the touch.
    constexpr Vec2 Figure{548, 250};
    constexpr Vec2 Board{150, 300};
    // Drags sideways, lets the pages come to rest and returns the page shown. The checks build on
    // each other, as each starts from the page where the last one ended.
    const auto pageAfterDrag = [this](Vec2 from, float distance) {
        drag(from, {distance, 0});
        settle();
        return find<PageView>("PageView_1")->getCurrentPageIndex();
    };
    // The second page is showing, and 60 is too short a drag to turn it. A drag of 300 to the
    // right leads to the first page, and one to the left leads back.
    EXPECT_EQ(pageAfterDrag(Figure, 60), 1);
    EXPECT_EQ(pageAfterDrag(Board, 300), 0);
    screenshot("modes/boss-final-ranking");
    EXPECT_EQ(pageAfterDrag(Board, -300), 1);
    EXPECT_EQ(pageAfterDrag(Figure, 300), 0);
    EXPECT_EQ(pageAfterDrag(Figure, -300), 1);

    // After the end of the round the page waits for the next one, and there is no second page left
    // to drag to.
    setClock(Round.ends());
    waitForText("魔将即将现身", 31);
    EXPECT_EQ(pageAfterDrag(Figure, -300), 0);
}

TEST_F(WorldBoss, TwoPlayersHitTheSameBossAndSeeEachOther) {
    visitAt(Round.opens() + 200);
    tap(Challenge);
    const int first = finishBattle();

    enterGame("second");
    storeFiveAgainstFive();
    open(scene::WorldBoss);
    // The newcomer has no damage of his own yet, although the ranking already lists the first
    // player's.
    EXPECT_EQ(textOf(MyDamage), "0");
    EXPECT_TRUE(shows(format("未命名 (%d)", first)));
    waitForText(format(":%d", first), 60);
    wait(0.15f);
    screenshot("modes/boss-feed");
    tap(Challenge);
    const int second = finishBattle();
    // Five heroes deal more than the first player's two, so the second player takes the lead.
    EXPECT_EQ(textOf("Image_1123/Text_1_1"), "(第1名）");

    enterGame();
    visitAt(Round.closes());
    // Seen by the first player, the best damage is the second player's, written short, while his
    // own stands in full.
    EXPECT_EQ(textOf("Panel_1/Text_3"), "伤害:(" + worldboss::damageText(second) + ")");
    EXPECT_EQ(textOf("AtlasLabel_1"), format("%d", first));
}

/// The strikes that the boss replays spread wider than the gap between the ranking and the player's own damage: their
/// numbers and names are drawn over those panels, not half hidden under them.
TEST_F(WorldBoss, ReplayedStrikesFlyOverThePanelsBesideTheBoss) {
    std::string kills;
    for (int id = 1; id <= 25; ++id) {
        // Twenty-five strikes with figures of seven digits make the flying numbers wide enough to
        // reach the panels on both sides.
        kills += format(R"(%s{"id":%d,"iconId":1101,"userId":%d,"bossKill":%d,"name":"张飞翼德"})", id > 1 ? "," : "",
                        id, 100 + id, 1'234'560 + id);
    }
    answerWith(Poll, R"({"bossStatus":1,"bossStatusLessSec":600,"daoGuangProp":99,"bossKillVoListJson":[)" + kills +
                         R"(],"bossTopListJson":[{"iconId":1101,"userId":5,"bossKill":99999,"name":"张飞翼德"}]})");
    visitAt(Round.opens() + 60);
    std::set<std::string> reached;
    // Looks at the effects frame by frame and stops as soon as both panels have been reached, or
    // after 600 frames.
    for (int frame = 0; frame < 600 && reached.size() < 2; ++frame) {
        step(1);
        for (const NodePtr& effect : find("diying_6")->getChildren().front()->getChildren()) {
            // Of the flying effects, those made of digits are measured.
            if (!dynamic_cast<TextAtlas*>(effect.get())) continue;
            for (const char* panel : {"ListView_1", "Image_1123"}) {
                Node* beside = find(panel);
                if (beside->getWorldBounds().intersection(effect->getWorldBounds()).isEmpty()) continue;
                EXPECT_TRUE(isDrawnOver(*effect, *beside)) << panel;
                // The set lets a panel through once, so there is one picture for each and not one
                // for each frame.
                if (reached.insert(panel).second) screenshot(format("modes/boss-feed-over-%s", panel));
            }
        }
    }
    // The order is checked only where a strike overlaps a panel. Without this line the test would
    // also pass if none ever did.
    EXPECT_EQ(reached.size(), 2U) << "no strike reached both panels";
}

TEST_F(WorldBoss, AutoChallengeFightsAfterEachCooldownUntilItIsStopped) {
    visitAt(Round.opens());
    tapText("自动挑战");
    // Stopping after 0.6 seconds must come before the first start is sent; the five seconds below
    // would bring a late one to light.
    wait(0.6f);
    tapText("停止自动挑战");
    wait(5);
    ASSERT_THAT(server().requests(Start), IsEmpty());

    const int before = ingots();
    tapText("自动挑战");
    finishBattle();
    screenshot("modes/boss-auto");
    waitForScene(scene::WorldBossBattle, 125);
    EXPECT_THAT(server().requests(Start), SizeIs(2));
    // The second fight began by itself once the cooldown had run out, and no ingots were spent to
    // shorten it.
    EXPECT_EQ(ingots(), before);

    // The automatic challenge was not stopped, yet after closing time it sends no further start.
    visitAt(Round.closes());
    wait(5);
    EXPECT_THAT(server().requests(Start), SizeIs(2));
}

TEST_F(WorldBoss, ALatePollStartsNoFightBesideTheOneThatIsBeingAskedFor) {
    visitAt(Round.opens());
    {
        // Held in an optional so that it can end before the one created after it. Plain locals
        // would be destroyed in the reverse order.
        std::optional<SlowLine> beforeThePoll(std::in_place);
        // Long enough for the page to send its next poll, whose reply is then still on its way
        // when the fight is asked for.
        SlowLine::wait(31);
        const SlowLine beforeTheStart;
        SlowLine::tap(*screen::findByCaption("自动挑战").front());
        SlowLine::wait(3);

        // Its reply sets the automatic check going again.
        beforeThePoll.reset();
        beforeTheStart.awaitEarlierReplies();
        // Gives the automatic check time to act on the late reply. A second start would be sent
        // here and counted below.
        SlowLine::wait(3);
    }
    waitForBattle();
    // The start that was already asked for must be the sole one.
    EXPECT_THAT(server().requests(Start), SizeIs(1));
}

TEST_F(WorldBoss, ASkipThatIsConfirmedAfterTheCooldownCostsNothing) {
    answerWith(Poll, R"({"bossStatus":1,"bossStatusLessSec":600,"cdLessSec":4,"buyCdZuan":10})");
    visitAt(Round.opens());
    const int before = ingots();
    tap(Skip);
    // The cooldown of 4 seconds runs out while the question is still open. Confirming it then
    // starts the fight as a free one, and the price of 10 is not taken.
    wait(5);
    tapText("立即开始");
    waitForBattle();
    EXPECT_EQ(ingots(), before);
}

TEST_F(WorldBoss, TheBossGrowsWithEveryActionWhetherOrNotHeCanCast) {
    for (const char* skill : {"", "魔戟乱舞"}) {
        // The boss has 10 hit points and yet outlives the blows he takes, as the end of the loop
        // checks. His second figure, 300, is the attack that grows.
        BossUnit.set(format("魔吕布:10,300,1,1:%s", skill));
        storeLineUps({"关羽:3000,500,0,100"}, {});
        open(scene::WorldBossBattle);
        const BossZDScene* battle = waitForBattle();
        const BBRole* boss = battle->getRole(Side::Enemy, 0);
        int actions = 0;
        int hitPoints = 3000;
        while (!battle->getIsOver()) {
            const BBRole* hero = battle->getRole(Side::Own, 0);
            waitUntil([&] { return hero->getNowHP(true) < hitPoints; }, 60, "the boss's blow");
            // The blow lands before the growth that follows it: the first comes at 300, the second
            // at 350. The counter goes up after the comparison, so the next wait looks for the new
            // value.
            EXPECT_EQ(boss->getAD(), 300 + 50 * actions++) << skill;
            // The blow that fells the hero ends the battle, and then there may be no growth to
            // wait for.
            waitUntil([&] { return boss->getAD() == 300 + 50 * actions || battle->getIsOver(); }, 5, "his growth");
            hitPoints = hero->getNowHP(true);
        }
        EXPECT_GT(actions, 1);
        EXPECT_FALSE(boss->getIsDie());
        // Damage dealt divided by the damage of one hit gives the number of hits taken. Each adds
        // 10 to the 1 he starts with, so three hits make 31.
        EXPECT_EQ(boss->getNowSD(true),
                  battle->getDamageDealt() / battle->getRole(Side::Own, 0)->getHurtDamage(boss) * 10 + 1);
    }
}

TEST_F(WorldBoss, OnlyWholeStoredRecordsAddBosses) {
    // Room for a head of 8 bytes, two whole records of 536 and a third that is one byte short. The
    // head below claims three, but the cut one must not be read.
    CUserDefault::Data records(8 + 2 * 536 + 535);
    records[0] = 3;
    CUserDefault::getInstance()->setDataForKey("ENEMYS_BATTLEDATA", records);
    BossUnit.set("魔吕布:10,300,1,1");
    open(scene::WorldBossBattle);
    EXPECT_THAT(waitForBattle()->getArmy(Side::Enemy).liveRoles, SizeIs(2));
}

TEST_F(WorldBoss, WithoutAnAnswerThereIsOneDialogAndAWayOut) {
    server().stop();
    open(scene::WorldBoss);
    // Time enough for several polls to fail. The dialogs must not pile up, so one is expected at
    // the end.
    wait(95);
    screenshot("modes/boss-offline");
    EXPECT_THAT(screen::findByCaption("重试"), SizeIs(1));
    tapText("取消");
    server().start();

    server().refuse(Poll);
    wait(95);
    EXPECT_THAT(screen::findByCaption("服务器繁忙"), SizeIs(1));
    tapText("确定");

    // A reply may be well-formed and still have the wrong types: here a word stands for the status
    // and a number for the list.
    answerWith(Poll, R"({"bossStatus":"soon","bossTopListJson":7})");
    wait(31);
    EXPECT_FALSE(isShown("Node_9"));
    // The status can be read this time, but the list holds a negative icon and a null. The page
    // has to come up all the same.
    answerWith(Poll, R"({"bossStatus":2,"bossStatusLessSec":60,"bossTopListJson":[{"iconId":-5},null]})");
    wait(31);
    EXPECT_EQ(textOf("AtlasLabel_1"), "0");
    EXPECT_FALSE(isShown("Panel_1_1"));
    tapText("前去开箱");
    wait(1);
    tap(Back);
    waitForScene(scene::MainCity);
    // Leaving the page of boxes a second after it opens must not carry a changed speed into the
    // city.
    EXPECT_EQ(Director::get().getTimeScale(), 1);
}

TEST_F(WorldBoss, AFailedStartOrOpeningNeitherCostsNorPays) {
    using Kind = server::Fault::Kind;
    const int ingotsBefore = ingots();
    const int stonesBefore = stones();
    // A refusal, a lost connection, a reply that is not JSON, and one that reports success but
    // carries a list in place of an object.
    for (const server::Fault& fault :
         {server::Fault{Kind::Refuse, "不行"}, server::Fault{Kind::Drop, ""}, server::Fault{Kind::Answer, "<html>"},
          server::Fault{Kind::Answer, R"({"status":1000,"data":[]})"}}) {
        // Names the fault in the message of a failed check, as the loop runs the same lines for
        // all four.
        SCOPED_TRACE(fault.text);
        server().fail(Start, fault);
        server().fail(OpenBox, fault);
        // A long cooldown leaves the paid skip as the way in, so a failed start is tried where it
        // could cost 10 ingots.
        answerWith(Poll, R"({"bossStatus":1,"bossStatusLessSec":600,"cdLessSec":99,"buyCdZuan":10})");
        open(scene::WorldBoss);
        tap(Skip);
        tapText("立即开始");
        tapText("确定");

        // The page stays open and learns from its next poll, within 31 seconds, that the fight is
        // over and one box is waiting.
        answerWith(Poll, R"({"bossStatus":2,"bossStatusLessSec":600,"showBossBoxNum":1})");
        waitForText("讨伐战果", 31);
        tapText("前去开箱");
        wait(4);
        tapText("开启宝箱");
        tapText("确定");
        // The box still counts as unopened after the failure.
        EXPECT_EQ(textOf(BoxCount), "0/1");
    }
    // One start for each of the four faults: a failed one is not quietly sent again.
    EXPECT_THAT(server().requests(Start), SizeIs(4));
    EXPECT_EQ(BossFightSeq.get(), "");
    EXPECT_EQ(ingots(), ingotsBefore);
    EXPECT_EQ(stones(), stonesBefore);
}

TEST_F(WorldBoss, AResultThatDoesNotGetThroughCanBeSentAgainOrGivenUp) {
    // The offsets of 0, 200 and 400 seconds keep the fights in the same round and far enough apart
    // for the cooldown to pass.
    const auto fightUntil = [&](int second, const char* text) {
        visitAt(Round.opens() + second);
        tap(Challenge);
        waitForText(text, 120);
    };
    // A refusal is final: the dialog can just be confirmed, and the way leads back to the page. A
    // result that gets no answer, as below, offers another try or giving up.
    server().refuse(Result);
    fightUntil(0, "服务器繁忙");
    tapText("确定");
    waitForScene(scene::WorldBoss);

    server().fail(Result);
    fightUntil(200, "重试");
    tapText("取消");
    waitForScene(scene::WorldBoss);
    settle();
    EXPECT_EQ(textOf(MyDamage), "0");

    fightUntil(400, "重试");
    // The failure set above has lasted until here. Once it is lifted, the retry sends the result
    // of the fight just fought.
    server().heal();
    tapText("重试");
    const int damage = finishBattle();
    // Only this fight counts, since neither the refused result nor the abandoned one was added.
    EXPECT_EQ(textOf(MyDamage), format("%d", damage));
}

/// Teams from the start to the top, casting nothing.
TEST_F(WorldBoss, EveryTeamFallsWithinMinutesAndAStrongerOneDealsMore) {
    const std::pair<std::size_t, const char*> teams[] = {{0, ""},
                                                         {2, "1300,275,105,35"},
                                                         {5, "3300,660,270,90"},
                                                         {5, "8600,1500,655,205"},
                                                         {5, "20000,3200,1400,430"},
                                                         {5, "43000,6500,3000,900"}};
    enterGame("without heroes");
    // Below zero, so that a team dealing no damage at all still passes the first comparison.
    int weaker = -1;
    for (const auto& [size, stats] : teams) {
        // Rounds the time down to the start of the current round, then goes one round and 100
        // seconds further. From the middle of round 5 this leads to 100 seconds into round 6, so
        // the teams meet a fresh round with no cooldown left over.
        visitAt(now() / server::BossRound::Seconds * server::BossRound::Seconds + server::BossRound::Seconds + 100);
        storeLineUps(LineUp(size, std::string("张飞:") + stats), {});
        const std::int64_t begun = now();
        tap(Challenge);
        const int damage = finishBattle();
        // The time runs from the tap until the page is back, so it includes the wait at the
        // result.
        EXPECT_LT(now() - begun, 240) << stats;
        EXPECT_GT(damage, weaker) << stats;
        weaker = damage;
    }
}

/// The server's rivals fight as a player of their level does who casts nothing, with the team that docs/balance.md
/// expects of that level: their figures are those of real fights.
TEST_F(WorldBoss, TheServersFiguresOfAFightAreThoseOfARealOne) {
    const std::pair<int, const char*> teams[] = {{1, "1300,275,105,35"},      {10, "4300,800,370,100"},
                                                 {19, "8200,1550,700,210"},   {27, "13000,2300,1050,320"},
                                                 {36, "18500,3000,1400,420"}, {45, "24500,3900,1850,550"},
                                                 {52, "31000,4800,2300,680"}, {60, "43000,6500,3000,900"}};
    // The slots index this array, so it needs at least LineUpSize names.
    const char* heroes[] = {"关羽:", "张飞:", "刘备:", "赵云:", "诸葛亮:"};
    enterGame("without heroes");
    for (const auto& [level, stats] : teams) {
        visitAt(now() / server::BossRound::Seconds * server::BossRound::Seconds + server::BossRound::Seconds + 100);
        // The team grows by one hero every four levels: two at level 1, four at level 10, then up
        // to the full line-up.
        LineUp team;
        // As many as a new player has at that level.
        for (int slot = 0; slot < std::min(2 + (level - 1) / 4, LineUpSize); ++slot)
            team.push_back(heroes[slot] + std::string(stats));
        storeLineUps(team, {});
        const std::int64_t begun = now();
        tap(Challenge);
        const int damage = finishBattle();
        const server::BossFight expected = server::bossFightAt(level);
        // Damage may differ by a fifth. The duration gets five seconds more, for the ways in and
        // out: around an expected 60 seconds, 17 either way are allowed.
        EXPECT_NEAR(damage, expected.damage, expected.damage / 5) << "level " << level;
        EXPECT_NEAR(now() - begun, expected.seconds, expected.seconds / 5 + 5) << "level " << level;
    }
}

}  // namespace
