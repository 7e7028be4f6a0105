// The one thread on which a server runs its handlers, taking the addresses in turn.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace server {

/// While others are served, the jobs sent ahead get this share of the thread's time between them, as one part in so
/// many.
constexpr int SentAheadShare = 16;
/// Others are served while one of their jobs has come within this time.
constexpr std::chrono::milliseconds OthersServedWithin{100};
/// How much of their share the jobs sent ahead may save up, to take at once.
constexpr std::chrono::milliseconds SentAheadSaving{2};

/// Runs jobs one at a time on a thread of its own. Each address takes its turn, and within an address the jobs go in
/// the order they came. Jobs marked as sent ahead wait behind the others, and while others are served, they get a
/// sixteenth of the time: in time and not in turns, since a job that comes every moment could otherwise take the thread
/// between the others' jobs, and one that costs much would take more than its share. When nobody else comes, they have
/// the whole of it. What a job throws, for want of memory say, never ends the thread: the job's failure runs in its
/// place.
class Turns {
public:
    using Job = std::function<void()>;

    Turns() : thread_([this] { run(); }) {}
    ~Turns() { stop(); }
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    /// `failed` runs when the job throws, so that whoever waits for it hears of it; what that throws in turn is
    /// dropped.
    void add(const std::string& address, bool isSentAhead, Job job, Job failed);

    /// Finishes the job under way, and drops the others.
    void stop();

private:
    using Clock = std::chrono::steady_clock;

    struct Turn {
        Job job;
        Job failed;

        void carryOut() noexcept;
    };

    /// The waiting jobs of each address, and the addresses in the order of their turns.
    struct Line {
        std::unordered_map<std::string, std::deque<Turn>> jobsOf;
        std::deque<std::string> turns;

        bool isEmpty() const { return turns.empty(); }
        void add(const std::string& address, Turn job);
        Turn next();
    };

    void run();
    /// What the jobs sent ahead may take now, of their share of the time since the last look.
    void saveShare(Clock::time_point now);

    std::mutex mutex_;
    std::condition_variable jobCame_;
    Line inTurn_;
    Line sentAhead_;
    /// When a job in turn last came or was carried out.
    Clock::time_point othersLastServed_;
    /// Below zero when the jobs sent ahead have taken more than their share, and must wait while others are served.
    Clock::duration sentAheadCredit_ = Clock::duration::zero();
    Clock::time_point creditCounted_ = Clock::now();
    bool isStopping_ = false;
    std::thread thread_;
};

}  // namespace server
