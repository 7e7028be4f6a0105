/*
 * Keeps a task's state as two saved numbers, a claim flag and a baseline, under keys made of table
 * name and id.
 */
#include "town/Task.h"

#include "engine/base/Format.h"
#include "framework/Counters.h"
#include "framework/SaveBatch.h"
#include "items/GiveTool.h"

namespace {

constexpr char AchievementPoints[] = "成就点";

}  // namespace

StoredKey<int> Task::claimedKey() const {
    return {engine::format("%s_%d_Get", tableName.c_str(), id)};
}

StoredKey<int> Task::baselineKey() const {
    return {engine::format("%s_%d_Get_Start", tableName.c_str(), id)};
}

int Task::getProgress() const {
    // With the baseline at 5 and the counter at 12, the progress is 7.
    return saturatingSubtract(getCountByKey(counter), baselineKey().get());
}

void Task::doGet() const {
    // Points, rewards and the claim flag belong in one batch, so that none is stored without the
    // others.
    const SaveBatch together;
    if (score > 0) addCountByKey(AchievementPoints, score);
    GiveTool::showGive(rewards);
    claimedKey().set(1);
}

void Task::restart() const {
    claimedKey().set(0);
    baselineKey().set(getCountByKey(counter));
}
