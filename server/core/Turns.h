// The one thread on which a server runs its handlers, taking the addresses in turn.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace server {

/// Of the turns while both kinds wait, how many go to requests in turn before one goes to those sent ahead.
constexpr int TurnsBeforeSentAhead = 15;

/// Runs jobs one at a time on a thread of its own. Each address takes its turn, and within an address the jobs go in
/// the order they came. A job marked as sent ahead waits behind the others, but gets one turn in sixteen. What a job
/// throws, for want of memory say, never ends the thread: the job's failure runs in its place.
class Turns {
public:
    using Job = std::function<void()>;

    Turns() : thread_([this] { run(); }) {}
    ~Turns() { stop(); }
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    /// `failed` runs when the job throws, so that whoever waits for it hears of it; what that throws in turn is
    /// dropped.
    void add(const std::string& address, bool isSentAhead, Job job, Job failed) {
        {
            const std::lock_guard lock(mutex_);
            if (isStopping_) return;
            (isSentAhead ? sentAhead_ : inTurn_).add(address, {std::move(job), std::move(failed)});
        }
        jobCame_.notify_one();
    }

    /// Finishes the job under way, and drops the others.
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            isStopping_ = true;
        }
        jobCame_.notify_one();
        if (thread_.joinable()) thread_.join();
        Line inTurn;
        Line sentAhead;
        const std::lock_guard lock(mutex_);
        std::swap(inTurn, inTurn_);
        std::swap(sentAhead, sentAhead_);
    }

private:
    struct Turn {
        Job job;
        Job failed;

        void carryOut() noexcept {
            try {
                job();
            } catch (...) {
                try {
                    failed();
                } catch (...) {
                    // Nobody is left to tell.
                }
            }
        }
    };

    /// The waiting jobs of each address, and the addresses in the order of their turns.
    struct Line {
        std::unordered_map<std::string, std::deque<Turn>> jobsOf;
        std::deque<std::string> turns;

        bool isEmpty() const { return turns.empty(); }

        void add(const std::string& address, Turn job) {
            std::deque<Turn>& jobs = jobsOf[address];
            if (jobs.empty()) turns.push_back(address);
            jobs.push_back(std::move(job));
        }

        Turn next() {
            std::string address = std::move(turns.front());
            turns.pop_front();
            const auto found = jobsOf.find(address);
            Turn job = std::move(found->second.front());
            found->second.pop_front();
            if (found->second.empty()) {
                jobsOf.erase(found);
            } else {
                turns.push_back(std::move(address));
            }
            return job;
        }
    };

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            jobCame_.wait(lock, [this] { return isStopping_ || !inTurn_.isEmpty() || !sentAhead_.isEmpty(); });
            if (isStopping_) return;
            const bool isInTurn = !inTurn_.isEmpty() && (sentAhead_.isEmpty() || inTurnInARow_ < TurnsBeforeSentAhead);
            inTurnInARow_ = isInTurn ? inTurnInARow_ + 1 : 0;
            Turn turn = (isInTurn ? inTurn_ : sentAhead_).next();
            lock.unlock();
            turn.carryOut();
            turn = {};
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable jobCame_;
    Line inTurn_;
    Line sentAhead_;
    int inTurnInARow_ = 0;
    bool isStopping_ = false;
    std::thread thread_;
};

}  // namespace server
