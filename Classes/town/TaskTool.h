// Loading the task tables.
#pragma once

#include <string>
#include <vector>

#include "town/Task.h"

/// The daily (每日) and the main-line (主线) tasks. An event may have a table of its own.
inline constexpr char DailyTaskTable[] = "CJRW_MRRW";
inline constexpr char MainTaskTable[] = "CJRW_ZXRW";

class TaskTool {
public:
    static TaskTool* getInstance();

    /// The tasks that are open at the player's level: first those that can be claimed, the last of them leading, then
    /// the others in the table's order. `reset` first restarts every task of the table, open or not.
    std::vector<Task> getTasksByFile(const std::string& tableName, bool reset = false) const;
    std::vector<Task> getDayTasks(bool reset = false) const;
    /// Every task of a table, open or not, in the table's order.
    std::vector<Task> getAllTasks(const std::string& tableName) const;
};
