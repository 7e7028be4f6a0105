/*
 * Feeds the rankings scene with prepared replies and reads back its rows, its texts and the log.
 * The fixture builds one reply of eight entries that serves whichever board is asked for, so a
 * difference in rows between two tabs comes from the client's own checks. The remaining tests
 * cover replies that come late, have the wrong shape or never arrive.
 */
#include "framework/LocalLog.h"
#include "framework/Text.h"
#include "items/Inventory.h"
#include "online/RankScene.h"
#include "tests/support/GameTest.h"

using testing::HasSubstr;

namespace {

class Rankings : public GameTest {
protected:
    /// Every board lists the same people, the first of whom is the player, with a level that nobody can have.
    void rankEightPlayers() {
        std::vector<std::string> entries;
        int level = 0;
        for (const char* name : {"作弊者", "卧龙", "凤雏", "常山赵子龙", "美髯公", "锦马超", "小霸王", "水镜先生"}) {
            // The first entry gets 61 and each later one a level less, from 60 down to 54 for the
            // eighth.
            level = entries.empty() ? 61 : level - 1;
            entries.push_back(format(R"({"name": "%s", "userLevel": %d, "mana": %d, "userBattleNum": %d})", name, level,
                                     level * 100'000, level * 1234));
        }
        server().answer("TopListAction", R"({"status": 1000, "data": {"mySortNum": 1, "userJson": )" + entries[0] +
                                             R"(, "userTopListJson": [)" + joinStrings(entries, ",") + "]}}");
    }

    int rowCount() { return find("ListView_8")->getChildrenCount(); }
};

TEST_F(Rankings, ImpossibleValuesTakeNoRankAndAreLogged) {
    rankEightPlayers();
    setDaojuByName(item::Level, 55);
    open(scene::Rankings);
    screenshot("online/rankings");
    EXPECT_TRUE(isShown("Button_98"));
    // On this board the same eight people all count, and nothing is logged as abnormal.
    tapText("威望榜");
    EXPECT_EQ(rowCount(), 8);
    EXPECT_THAT(LocalLog::getInstance()->getLogString(), testing::Not(HasSubstr("异常")));

    tapText("等级榜");
    // The entry of level 61 is gone and the others move up. The first three ranks add no digit to
    // the text, so the first number to be read is the 4 of the person who was fifth in the reply.
    EXPECT_THAT(screen::allText(), HasSubstr("卧龙 | 60 | 凤雏 | 59 | 常山赵子龙 | 58 | 4 | 美髯公 | 57"));
    EXPECT_EQ(rowCount(), 7);
    EXPECT_EQ(textOf("FileNode_1_0_0/Text_1"), "1");
    EXPECT_THAT(LocalLog::getInstance()->getLogString(), HasSubstr("【玩家数据异常】等级榜:61"));
}

TEST_F(Rankings, ALateReplyForAnotherTabIsDropped) {
    rankEightPlayers();
    open(scene::Rankings);
    // Both tabs are requested before anything settles, so the first reply arrives when the second
    // tab is already chosen. Eight rows would mean that it had been drawn.
    screen::findOfType<RankScene>()->initByType("威望榜");
    screen::findOfType<RankScene>()->initByType("等级榜");
    settle();
    EXPECT_EQ(rowCount(), 7);
}

TEST_F(Rankings, AFailedRequestLeavesTheOwnRowAndTheWayOut) {
    open(scene::Rankings);
    EXPECT_FALSE(isShown("Button_98"));
    // Valid JSON with a number where the list belongs; stopping the server afterwards covers the
    // request that gets no answer.
    server().answer("TopListAction", R"({"status": 1000, "data": {"userTopListJson": 3}})");
    tapText("等级榜");
    server().stop();
    tapText("威望榜");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(textOf("FileNode_1_0_0/Text_1_0"), "未命名");
    tap("Button_240");
    EXPECT_FALSE(screen::findOfType<RankScene>());
}

}  // namespace
