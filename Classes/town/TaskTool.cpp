/*
 * Reads task tables into Task values and arranges them for the player, with the daily list built
 * on getTasksByFile and that on getAllTasks.
 */
#include "town/TaskTool.h"

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "framework/Table.h"
#include "items/GiveTool.h"

namespace {

struct TaskTableRow {
    Task task;

    static TaskTableRow read(TableRow& row) {
        // A row does not know its table. getAllTasks fills the name in, and the task's save keys
        // depend on it.
        return {{.tableName = {},
                 .id = row.integer("ID"),
                 .name = row.text("Name"),
                 .description = row.text("Desc"),
                 .counter = row.text("SrcName"),
                 .target = row.integer("SrcTag"),
                 .score = row.integer("Score"),
                 .openLevel = row.has("OpenLevel") ? row.integer("OpenLevel") : 0,
                 .goTo = row.text("GoTo"),
                 .rewards = GiveTool::getGivesByStrAndCount(row.text("Gives"))}};
    }
};

}  // namespace

TaskTool* TaskTool::getInstance() {
    static TaskTool instance;
    return &instance;
}

std::vector<Task> TaskTool::getTasksByFile(const std::string& tableName, bool reset) const {
    const int level = getUserLevel();
    std::vector<Task> tasks;
    for (Task& task : getAllTasks(tableName)) {
        // Restarting comes before the level test, to reach tasks not yet open, and before
        // isCouldGet, so that the order reflects the new baseline.
        if (reset) task.restart();
        if (level < task.openLevel) continue;
        // If B and D of A, B, C, D can be claimed, the result is D, B, A, C.
        const auto place = task.isCouldGet() ? tasks.begin() : tasks.end();
        tasks.insert(place, std::move(task));
    }
    return tasks;
}

std::vector<Task> TaskTool::getDayTasks(bool reset) const {
    if (reset) DailyTasksAreNew.set(true);
    return getTasksByFile(DailyTaskTable, reset);
}

std::vector<Task> TaskTool::getAllTasks(const std::string& tableName) const {
    std::vector<Task> tasks;
    // The row's task is copied, so the name is set on the copy and the table stays as it was read.
    for (const TaskTableRow& row : table<TaskTableRow>(tableName)) tasks.emplace_back(row.task).tableName = tableName;
    return tasks;
}
