// What the bodies and replies of a server may hold together, and who waits for room.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "server/core/MemoryBudget.h"

namespace server {
namespace {

using namespace std::chrono_literals;

// With 10 of 100 held, 95 must queue, and 5 queues behind it although it would fit. Cancelling 95
// lets 5 in, making 15 held; 90 would make 105, so it waits until the release brings the total to
// 0.
TEST(MemoryBudget, ACancelledWaiterLetsInThoseBehindItThatFit) {
    MemoryBudget budget(100);
    budget.hold(10);
    std::vector<int> woken;
    const auto large = budget.holdOrQueue(95, [&] { woken.push_back(95); });
    ASSERT_TRUE(large);
    ASSERT_TRUE(budget.holdOrQueue(5, [&] { woken.push_back(5); }));
    ASSERT_TRUE(budget.holdOrQueue(90, [&] { woken.push_back(90); }));
    budget.cancel(*large);
    EXPECT_EQ(woken, std::vector<int>{5});
    EXPECT_EQ(budget.held(), 15U);
    budget.release(15);
    EXPECT_EQ(woken, (std::vector<int>{5, 90}));
}

// Bodies alone exceed the total here, yet a reply passes while replies hold one byte less than
// RepliesThatNeverWait. The next byte makes it wait.
TEST(MemoryBudget, AReplyWaitsWhileOthersHoldTheRoomButNeverForBodies) {
    constexpr std::size_t Total = 1 << 20;
    constexpr std::size_t Reply = RepliesThatNeverWait;
    MemoryBudget budget(Total);
    const auto never = [] { return false; };
    budget.hold(Total + 1);
    budget.holdReply(Reply - 1);
    EXPECT_TRUE(budget.awaitRoomForReply(never)) << "bodies are given back only once the replies are made";
    budget.holdReply(1);

    // The call blocks, so it runs on its own thread; still being unready after 50 ms stands for
    // waiting.
    auto waiting = std::async(std::launch::async, [&] { return budget.awaitRoomForReply(never); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    budget.releaseReply(Reply);
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready);
    EXPECT_TRUE(waiting.get());

    budget.holdReply(Reply);
    EXPECT_FALSE(budget.awaitRoomForReply([] { return true; })) << "its time ran out";
    // Clearing the budget wakes the waiter with false, where released room woke it with true.
    waiting = std::async(std::launch::async, [&] { return budget.awaitRoomForReply(never); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    budget.clear();
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready);
    EXPECT_FALSE(waiting.get()) << "the server stops";
}

}  // namespace
}  // namespace server
