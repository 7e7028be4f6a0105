/*
 * Writes through typed keys, the game clock and named counters, then reads back through the same
 * calls or straight from the store beneath. A restart between writing and reading shows what
 * outlasts the running game. The tests pin the edges: an unset key, a sum past the range, a time
 * of zero.
 */
#include <climits>

#include "engine/base/Clock.h"
#include "framework/Counters.h"
#include "framework/GameInfo.h"
#include "framework/StoredKey.h"
#include "tests/support/RuleTest.h"

namespace {

using Storage = RuleTest;

TEST_F(Storage, AKeyReadsItsDefaultUntilSetAndAfterRemoval) {
    const StoredKey<bool> music{"music", true};
    const StoredKey<int> visits{"访问"};
    EXPECT_TRUE(music.get());
    music.set(false);
    visits.set(INT_MAX - 1);
    // INT_MAX - 1 plus 5 would overflow an int, so the sum stops at the limit.
    EXPECT_EQ(visits.add(5), INT_MAX);

    restart();
    EXPECT_FALSE(music.get());
    EXPECT_EQ(store().getInt("访问"), INT_MAX);
    music.remove();
    EXPECT_TRUE(music.get());
}

TEST_F(Storage, TheGameClockIsTheDevicesOnlyWhileTheServersIsUnknown) {
    engine::setDeviceClock([] { return 777; });
    EXPECT_EQ(getContentTime(), 777);
    // The order does not fall back on the device's clock, which reads 777 here.
    EXPECT_EQ(getOrder(), "00");
    ServerTimeSec.set(-1);
    EXPECT_EQ(getContentTime(), 777);
    // Zero is a known time; only a negative one leaves the device's clock in charge.
    ServerTimeSec.set(0);
    EXPECT_EQ(getContentTime(), 0);
    engine::setDeviceClock({});

    UserId.set(-1);
    ServerTimeSec.set(456);
    EXPECT_EQ(getOrder(), "-1456");
}

TEST_F(Storage, ACounterIsAnItemsCountOrElseAPlainKey) {
    EXPECT_EQ(addCountByKey("副本通关", 1), 1);
    EXPECT_EQ(store().getInt("副本通关"), 1);
    EXPECT_EQ(store().size(), 1U) << "a plain counter keeps no totals";

    store().setInt("元宝", 999);
    // The 999 under the plain name is not counted: the item starts from nothing under its own key.
    EXPECT_EQ(addCountByKey("元宝", 5), 5);
    EXPECT_EQ(store().getInt("DJ_2"), 5);
    EXPECT_EQ(getCountByKey("获得元宝"), 5);

    setCountByKey("CJRW_1", 3);
    EXPECT_EQ(store().getInt("CJRW_1"), 3) << "a J alone makes no hero of a name";

    EXPECT_FALSE(deleteCountByKey("CJRW_1", 4));
    EXPECT_EQ(getCountByKey("CJRW_1"), 3);
    EXPECT_TRUE(deleteCountByKey("CJRW_1", 3));
    EXPECT_EQ(getCountByKey("CJRW_1"), 0);
    EXPECT_TRUE(deleteCountByKey("元宝", 999)) << "it takes only from the key of that name, not from the item";
    EXPECT_EQ(getCountByKey("元宝"), 5);
}

}  // namespace
