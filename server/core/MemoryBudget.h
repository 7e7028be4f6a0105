// What the requests of a server hold in memory together: the bodies being read and the replies being sent.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace server {

/// Once what requests held rose above the first and has fallen below the second, the freed memory goes back to the
/// system.
constexpr std::size_t TrimAfterPeak = 32 << 20;
constexpr std::size_t TrimBelow = 4 << 20;
/// Replies that hold less together never wait for room: those of the game's requests are a few kilobytes, and would
/// otherwise wait for one another while large bodies fill the budget.
constexpr std::size_t RepliesThatNeverWait = 64 << 10;

/// What requests hold, and those that wait for room: bodies first come first served, replies one at a time.
class MemoryBudget {
public:
    using Wake = std::function<void()>;

    explicit MemoryBudget(std::size_t total) : total_(total) {}

    std::size_t held() const {
        const std::lock_guard lock(mutex_);
        return held_;
    }

    /// At once, over the budget if need be: for a small body, which would cost more to keep waiting than it holds.
    void hold(std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        take(bytes);
    }

    /// Blocks until the budget has room for a reply, and gives true; or false once `isLate()` says so, or the server
    /// stops. A reply goes ahead while the others hold little, since the bodies held are given back only by those who
    /// make the replies. So the replies go over the budget by `RepliesThatNeverWait` and one reply at most for each
    /// thread that makes them.
    template <typename IsLate>
    bool awaitRoomForReply(const IsLate& isLate) {
        // Often enough for a clock that a test moves by hand; a reply sent also wakes it at once.
        constexpr auto Glance = std::chrono::milliseconds(5);
        std::unique_lock lock(mutex_);
        while (!isStopping_ && held_ >= total_ && replies_ >= RepliesThatNeverWait) {
            if (isLate()) return false;
            roomMade_.wait_for(lock, Glance);
        }
        return !isStopping_;
    }

    /// Counts a reply, once `awaitRoomForReply` has let it be made.
    void holdReply(std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        take(bytes);
        replies_ += bytes;
    }

    void releaseReply(std::size_t bytes) {
        {
            const std::lock_guard lock(mutex_);
            replies_ -= std::min(bytes, replies_);
        }
        release(bytes);
    }

    /// Holds the bytes now if they fit, or else gives a ticket, and `wake` runs on the thread that makes room once they
    /// are held. Nobody waits while nothing is held, so that a body larger than the budget is read alone.
    std::optional<std::uint64_t> holdOrQueue(std::size_t bytes, Wake wake) {
        const std::lock_guard lock(mutex_);
        if (waiting_.empty() && (held_ == 0 || held_ + bytes <= total_)) {
            take(bytes);
            return std::nullopt;
        }
        waiting_.emplace(++lastTicket_, Waiter{bytes, std::move(wake)});
        return lastTicket_;
    }

    /// When the bytes were already held for the ticket, its wake is on its way. Those behind it that now fit are let
    /// in.
    void cancel(std::uint64_t ticket) {
        std::optional<Waiter> cancelled;
        std::vector<Wake> woken;
        {
            const std::lock_guard lock(mutex_);
            const auto found = waiting_.find(ticket);
            if (found == waiting_.end()) return;
            cancelled = std::move(found->second);
            waiting_.erase(found);
            letIn(woken);
        }
        for (Wake& wake : woken) wake();
    }

    void release(std::size_t bytes) {
        if (bytes == 0) return;
        std::vector<Wake> woken;
        bool isTrimmed = false;
        {
            const std::lock_guard lock(mutex_);
            held_ -= std::min(bytes, held_);
            letIn(woken);
            if (peak_ >= TrimAfterPeak && held_ < TrimBelow) {
                peak_ = held_;
                isTrimmed = true;
            }
        }
        roomMade_.notify_all();
        for (Wake& wake : woken) wake();
#ifdef __GLIBC__
        // Freed blocks stay with the process otherwise, and a crowd that has gone would leave its size behind.
        if (isTrimmed) malloc_trim(0);
#endif
    }

    /// Drops the waiters, and whatever they hold, with the server; a reply that waits goes unmade.
    void clear() {
        std::map<std::uint64_t, Waiter> dropped;
        {
            const std::lock_guard lock(mutex_);
            dropped.swap(waiting_);
            isStopping_ = true;
        }
        roomMade_.notify_all();
    }

private:
    struct Waiter {
        std::size_t bytes;
        Wake wake;
    };

    void take(std::size_t bytes) {
        held_ += bytes;
        peak_ = std::max(peak_, held_);
    }

    /// Under the lock: the waiters that now fit, in their order.
    void letIn(std::vector<Wake>& woken) {
        while (!waiting_.empty()) {
            Waiter& first = waiting_.begin()->second;
            if (held_ != 0 && held_ + first.bytes > total_) break;
            take(first.bytes);
            woken.push_back(std::move(first.wake));
            waiting_.erase(waiting_.begin());
        }
    }

    const std::size_t total_;
    mutable std::mutex mutex_;
    std::condition_variable roomMade_;
    std::size_t held_ = 0;
    /// Of what is held, the replies'.
    std::size_t replies_ = 0;
    std::size_t peak_ = 0;
    bool isStopping_ = false;
    std::map<std::uint64_t, Waiter> waiting_;
    std::uint64_t lastTicket_ = 0;
};

}  // namespace server
