// A task: a named counter that has to grow, and the reward for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/StoredKey.h"

namespace engine {
class Node;
}

/// One row of a task table, as a plain value. Its progress and its claim are read from the save whenever asked for.
struct Task {
    std::string tableName;
    int id = 0;
    std::string name;
    std::string description;
    std::string counter;
    int target = 0;
    /// Achievement points.
    int score = 0;
    /// The player's level from which it is listed.
    int openLevel = 0;
    /// The scene where it is done, or empty.
    std::string goTo;
    std::vector<GiveInfo> rewards;

    /// How far the counter has moved since the last `restart`; all of it for a task that never restarts.
    int getProgress() const;
    /// Whether the reward has been claimed, and whether it can be now.
    bool isGeted() const { return claimedKey().get() != 0; }
    bool isCouldGet() const { return getProgress() >= target && !isGeted(); }

    /// Grants and shows the reward. It is for the caller to ask `isCouldGet`.
    void doGet() const;
    /// Makes the task unclaimed, and counts from the counter's present value.
    void restart() const;

    /// A row of the task list, which claims the task or leads to its scene (TaskRow.cpp).
    std::shared_ptr<engine::Node> getNode() const;

private:
    StoredKey<int> claimedKey() const;
    StoredKey<int> baselineKey() const;
};
