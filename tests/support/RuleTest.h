// The fixture of tests of rules that need no screen.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/support/SampleTables.h"
#include "tests/support/ScratchGameData.h"

/// An empty save and the sample catalogue. A resource fault that the test does not take fails it.
class RuleTest : public testing::Test, protected ScratchGameData {
protected:
    RuleTest() {
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::ResourceFault) faults_.push_back(line);
        });
        engine::seedRandom(1);
        for (const auto& [name, rows] : sample::catalogue()) writeTable(name, rows);
    }

    ~RuleTest() override {
        EXPECT_EQ(takeFaults(), std::vector<std::string>());
        engine::setLogSink({});
        engine::setRandomSource({});
    }

    std::vector<std::string> takeFaults() { return std::exchange(faults_, {}); }

    /// Fixes the next random numbers. Drawing more than these fails the test.
    static void willRoll(std::deque<int> rolls) {
        engine::setRandomSource([left = std::move(rolls)]() mutable {
            if (left.empty()) {
                ADD_FAILURE() << "one random number too many was drawn";
                return 0;
            }
            const int roll = left.front();
            left.pop_front();
            return roll;
        });
    }

private:
    std::vector<std::string> faults_;
};
