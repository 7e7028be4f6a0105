/*
 * Checks letters, battle reports and the card board that pays a report's reward. Claiming and
 * deleting both go through the same delete request, and a reward may be paid only after the server
 * has agreed to it. Some tests use the server's own letters, others feed in lists through receive
 * and then answer the deletion themselves. The last tests put a PokerBoard straight into the
 * running scene, without any report behind it.
 */
#include "framework/GameInfo.h"
#include "framework/Text.h"
#include "online/PokerBoard.h"
#include "server/topics/ComputerPlayers.h"
#include "tests/online/ArenaPlayers.h"
#include "tests/support/SlowLine.h"

namespace {

constexpr char Delete[] = "setMailDeleteAction";
constexpr char Agreed[] = R"({"status": 1000})";

class Mailbox : public ArenaPlayers {
protected:
    // Both arguments are JSON objects joined by commas, and an empty string makes an empty list.
    // The answer is set before the main city opens, so that the lists are in place when a test
    // goes to its letters or reports.
    void receive(const std::string& mails, const std::string& reports) {
        server().answer("getUserMailListAction", R"({"status": 1000, "data": {"sysMailListJson": [)" + mails +
                                                     R"(], "arenaVsMailListJson": [)" + reports + "]}}");
        open(scene::MainCity);
    }

    void receiveReports() {
        // Types 21, 22 and 23 are a repelled attack, a defeat and a rest notice. The id serves as
        // the icon too, and the opponent is a computer player that the server knows, so a revenge
        // can find a team.
        const auto report = [](int id, int type, const char* title) {
            return format(R"({"id": %d, "type": %d, "title": "%s", "vsIconId": %d, "vsUserId": %d,
                              "createTime": "2027-03-09 11:30:00"})",
                          id, type, title, id, server::computerPlayer(5, 0).player.id);
        };
        receive("", joinStrings({report(1, 21, "卧龙 前来挑战，被你击退"), report(2, 22, "凤雏 在擂台击败了你"),
                                 report(3, 23, "擂台休整")},
                                ","));
        tapText("战报");
    }
};

TEST_F(Mailbox, DoesNotHurryTheClock) {
    const int before = ServerTimeSec.get();
    wait(10);
    EXPECT_NEAR(ServerTimeSec.get() - before, 10, 1);
}

TEST_F(Mailbox, AGiftIsGrantedOnceAndOnlyWhenTheServerAgrees) {
    const int ingots = owned(item::Ingots);
    EXPECT_TRUE(isShown("Button_33_0/hongdian"));
    tapText("邮件");
    tapBeside("存档码须知", "Button_283");
    EXPECT_FALSE(find<Button>("Button_2_0")->isEnabled());
    tapBeside("恭迎主公", "Button_283");
    screenshot("online/mail");

    // A refused claim must leave the ingots alone and the letter claimable, so that the second try
    // still pays its 100.
    server().refuse(Delete);
    tapText("领取");
    tapText("确定");
    EXPECT_EQ(owned(item::Ingots), ingots);
    server().heal();
    tapText("领取");
    tapText("确定");
    EXPECT_EQ(owned(item::Ingots), ingots + 100);

    // Leaves and opens the letters again: the claimed one is still listed but can't be claimed
    // twice.
    tap("Button_240");
    tapText("邮件");
    EXPECT_FALSE(isShown("mailnew_1"));
    tapBeside("恭迎主公", "Button_283");
    EXPECT_FALSE(find<Button>("Button_2_0")->isEnabled());
    open(scene::MainCity);
    EXPECT_FALSE(isShown("Button_33_0/hongdian"));
}

TEST_F(Mailbox, ALetterWithoutGiftsIsClaimedByReadingIt) {
    receive(R"({"id": 9, "userId": 1, "title": "家书", "content": "一切安好"})", "");
    server().answer(Delete, Agreed);
    tapText("邮件");
    // Opening the letter already sends the delete request, as there is nothing to collect.
    tap("Button_283");
    EXPECT_EQ(server().requests(Delete).size(), 1u);
    EXPECT_FALSE(find<Button>("Button_2_0")->isEnabled());
    EXPECT_FALSE(shows("获得奖励"));
}

TEST_F(Mailbox, EveryPageCanBeLeftWithoutAServer) {
    server().stop();
    open(scene::MainCity);
    tapText("邮件");
    EXPECT_TRUE(shows("暂无邮件"));
    tap("Button_240");
    tapText("战报");
    screenshot("online/reports-empty");
    open(scene::BattleReports);
    tap("Button_1");
    tap("Back");
    waitForScene(scene::MainCity);
}

TEST_F(Mailbox, AReportPaysOnceAndOnlyWhenTheServerAgrees) {
    receiveReports();
    screenshot("online/reports");
    server().fail(Delete);
    tapText("领赏");
    tapText("确定");
    EXPECT_FALSE(screen::findOfType<PokerBoard>());

    server().answer(Delete, Agreed);
    tapText("领赏");
    screenshot("online/cards");
    tapText("开始翻牌");
    // The cards take no touch until they have finished moving.
    wait(1.5f);
    screenshot("online/cards-shuffled");
    tap("Button_1_0");
    screenshot("online/cards-won");
    wait(2);
    tapText("确定");
    // Reopens the reports, where the paid one is gone and the others remain.
    tap("Button_1");
    tapText("战报");
    EXPECT_FALSE(shows("卧龙"));
    EXPECT_TRUE(shows("凤雏"));
}

TEST_F(Mailbox, ARevengeThatCannotBeginCostsNothingAndAReportCanBeDeleted) {
    receiveReports();
    setDaojuByName(item::Stamina, 0);
    tapText("复仇");
    EXPECT_TRUE(shows("体力不足"));
    setDaojuByName(item::Stamina, 5);
    server().refuse("getUserArenaVsInfoAction");
    tapText("复仇");
    tapText("确定");
    EXPECT_EQ(owned(item::Stamina), 5);
    // The report must survive a revenge that never began, or the player could not try again.
    EXPECT_TRUE(server().requests(Delete).empty());

    server().answer(Delete, Agreed);
    tapText("凤雏 在擂台击败了你");
    tapText("删除");
    EXPECT_FALSE(shows("凤雏"));
    EXPECT_TRUE(shows("卧龙") && shows("擂台休整"));
}

TEST_F(Mailbox, ARevengeThatIsPressedAgainBeforeTheServerAnswersIsChargedOnce) {
    receiveReports();
    server().answer(Delete, Agreed);
    const int before = owned(item::Stamina);
    {
        // Holds the answers back for the length of this block, so that the second press comes
        // while the first is still waiting.
        const SlowLine line;
        for (int press = 0; press < 2; ++press) SlowLine::tap(*screen::findByCaption("复仇").front());
    }
    waitForText("开始切磋");
    settle();
    // Both presses send a search, so the rule shows in the two checks below: one stamina spent and
    // one report deleted.
    EXPECT_EQ(server().requests("getUserArenaVsInfoAction").size(), 2u);
    EXPECT_EQ(owned(item::Stamina), before - 1);
    EXPECT_EQ(server().requests(Delete).size(), 1u);
}

TEST_F(Mailbox, TheChosenCardTurnsUpWhereverThePlayerTouches) {
    // The 3 counts from zero, so the fourth reward, 4000 beads, is won whichever card is touched.
    runningScene()
        ->addChild(create<PokerBoard>())
        ->setReward({{"魂珠", 1}, {"魂珠", 20}, {"魂珠", 300}, {"魂珠", 4000}, {"魂珠", 50000}}, 3);
    tapText("开始翻牌");
    tapAt({120, 316});
    EXPECT_EQ(owned(item::SoulBeads), 0) << "the cards are still moving";
    wait(1.5f);
    // Noted before the touch, because the winning card, Button_1_3, is then moved to the place of
    // the touched one.
    const Vec2 touched = find("Button_1_1")->getPosition();
    tap("Button_1_1");
    wait(3);
    // Touching another card afterwards must not pay again.
    tap("Button_1_0");
    EXPECT_EQ(owned(item::SoulBeads), 4000);
    EXPECT_EQ(find("Button_1_3")->getPosition(), touched);
    EXPECT_EQ(textOf("Button_1_3/Text_1"), "魂珠 X4000");
    tapText("确定");
    EXPECT_FALSE(screen::findOfType<PokerBoard>());
}

TEST_F(Mailbox, AnAutomaticBoardPicksAndClosesByItself) {
    // The board that removes itself comes first, so none is left over when the second pass looks
    // for its own.
    for (const bool stays : {false, true}) {
        setDaojuByName(item::SoulBeads, 0);
        int closings = 0;
        PokerBoard* board = runningScene()->addChild(create<PokerBoard>());
        if (stays) board->setIsNoAutoRemove();
        board->setCallBack([&closings] { ++closings; });
        // Index 2 is the third reward, 300 beads, and the final true lets the board pick by
        // itself.
        board->setReward({{"魂珠", 1}, {"魂珠", 20}, {"魂珠", 300}, {"魂珠", 4000}, {"魂珠", 50000}}, 2, true);
        wait(1.8f);
        tapAt(find("Button_1_1")->getWorldBounds().center());
        EXPECT_EQ(owned(item::SoulBeads), 0) << "the pick is not the player's";
        wait(3);
        EXPECT_EQ(owned(item::SoulBeads), 300);
        // The callback runs once in both passes, even when the board stays on the screen.
        EXPECT_EQ(closings, 1);
        EXPECT_EQ(screen::findOfType<PokerBoard>() != nullptr, stays);
    }
}

}  // namespace
