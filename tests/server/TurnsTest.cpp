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
    // These three are declared before the turns, and so outlive them: a job that still runs while
    // the turns are torn down can use them.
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
    // Here the answer to the failure throws as well, and the third job must still get its turn.
    turns.add(
        "127.0.0.1", false, [] { throw std::runtime_error("no room"); },
        [&] {
            note("second failed");
            throw std::bad_alloc();
        });
    turns.add(
        "127.0.0.1", false, [&] { note("third"); }, [&] { note("third failed"); });

    std::unique_lock lock(mutex);
    // The condition is looked at before waiting, so notes made earlier are not missed.
    EXPECT_TRUE(noted.wait_for(lock, std::chrono::seconds(5), [&] { return seen.size() == 3; }));
    // The lock is still held here, so the list cannot grow while it is compared.
    EXPECT_EQ(seen, (std::vector<std::string>{"first failed", "second failed", "third"}));
}

}  // namespace
}  // namespace server
