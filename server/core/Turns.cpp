#include "server/core/Turns.h"

#include <algorithm>
#include <utility>

namespace server {

void Turns::add(const std::string& address, bool isSentAhead, Job job, Job failed) {
    {
        const std::lock_guard lock(mutex_);
        if (isStopping_) return;
        (isSentAhead ? sentAhead_ : inTurn_).add(address, {std::move(job), std::move(failed)});
        if (!isSentAhead) othersLastServed_ = Clock::now();
    }
    jobCame_.notify_one();
}

void Turns::stop() {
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

void Turns::Turn::carryOut() noexcept {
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

void Turns::Line::add(const std::string& address, Turn job) {
    std::deque<Turn>& jobs = jobsOf[address];
    if (jobs.empty()) turns.push_back(address);
    jobs.push_back(std::move(job));
}

Turns::Turn Turns::Line::next() {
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

void Turns::saveShare(Clock::time_point now) {
    // While nobody else comes, those sent ahead save nothing: they have the thread anyway, and the first of the others
    // to come again goes before them.
    const bool areOthersServed = now - othersLastServed_ < OthersServedWithin;
    sentAheadCredit_ =
        areOthersServed
            ? std::min<Clock::duration>(SentAheadSaving, sentAheadCredit_ + (now - creditCounted_) / SentAheadShare)
            : Clock::duration::zero();
    creditCounted_ = now;
}

void Turns::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        jobCame_.wait(lock, [this] { return isStopping_ || !inTurn_.isEmpty() || !sentAhead_.isEmpty(); });
        if (isStopping_) return;
        const Clock::time_point now = Clock::now();
        saveShare(now);
        if (inTurn_.isEmpty() && sentAheadCredit_ < Clock::duration::zero()) {
            // Rather than take more than the share of those sent ahead, the thread waits, so that a job in turn that
            // comes meanwhile finds it free: until the share has come back, or the others are no longer served.
            const Clock::time_point until =
                std::min(now - sentAheadCredit_ * SentAheadShare, othersLastServed_ + OthersServedWithin);
            jobCame_.wait_until(lock, until, [this] { return isStopping_ || !inTurn_.isEmpty(); });
            continue;
        }
        // While both wait, those in turn go first, unless those sent ahead have saved up all that they may.
        const bool isInTurn = !inTurn_.isEmpty() && (sentAhead_.isEmpty() || sentAheadCredit_ < SentAheadSaving);
        Turn turn = (isInTurn ? inTurn_ : sentAhead_).next();
        lock.unlock();
        const Clock::time_point began = Clock::now();
        turn.carryOut();
        turn = {};
        const Clock::time_point ended = Clock::now();
        lock.lock();
        if (isInTurn) {
            othersLastServed_ = ended;
        } else {
            saveShare(ended);
            sentAheadCredit_ -= ended - began;
        }
    }
}

}  // namespace server
