// The handler's thread: what a job throws is answered, and the turns go on.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/core/Turns.h"

namespace server {
namespace {

TEST(Turns, AJobThatThrowsIsAnsweredByItsFailureAndTheNextTakeTheirTurns) {
    std::mutex mutex;
    std::condition_variable noted;
    std::vector<std::string> seen;
    const auto note = [&](const std::string& what) {
        const std::lock_guard lock(mutex);
        seen.push_back(what);
        noted.notify_all();
    };

    Turns turns;
    turns.add(
        "127.0.0.1", false, [] { throw std::bad_alloc(); }, [&] { note("first failed"); });
    turns.add(
        "127.0.0.1", false, [] { throw std::runtime_error("no room"); },
        [&] {
            note("second failed");
            throw std::bad_alloc();
        });
    turns.add(
        "127.0.0.1", false, [&] { note("third"); }, [&] { note("third failed"); });

    std::unique_lock lock(mutex);
    EXPECT_TRUE(noted.wait_for(lock, std::chrono::seconds(5), [&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"first failed", "second failed", "third"}));
}

/// An address with many requests waiting waits between each two of them for every other address that has one.
TEST(Turns, EachAddressTakesItsTurnWhateverAnotherHasWaiting) {
    std::mutex mutex;
    std::condition_variable changed;
    bool isFirstHeld = true;
    std::vector<std::string> served;
    const auto serve = [&](const std::string& what) {
        return [&, what] {
            std::unique_lock lock(mutex);
            served.push_back(what);
            changed.notify_all();
            changed.wait(lock, [&] { return !isFirstHeld; });
        };
    };
    const auto failed = [] {};

    Turns turns;
    turns.add("10.0.0.1", false, serve("a0"), failed);
    {
        // The rest come while the first is in hand.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return !served.empty(); }));
    }
    for (const char* what : {"a1", "a2", "a3"}) turns.add("10.0.0.1", false, serve(what), failed);
    turns.add("10.0.0.2", false, serve("b1"), failed);
    turns.add("10.0.0.3", false, serve("c1"), failed);
    turns.add("10.0.0.2", false, serve("b2"), failed);
    std::unique_lock lock(mutex);
    isFirstHeld = false;
    changed.notify_all();
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return served.size() == 7; }));
    EXPECT_EQ(served, (std::vector<std::string>{"a0", "a1", "b1", "c1", "a2", "b2", "a3"}));
}

}  // namespace
}  // namespace server
