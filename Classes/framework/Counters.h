// Named counters: progress and statistics such as "副本通关" or "战斗胜利". When the catalogue has an item of that
// name, the counter is the number owned; otherwise it is an int stored under the name itself. Callers need not know
// which.
#pragma once

#include <string>

int getCountByKey(const std::string& name);

/// Returns the new value. For an item this is a grant, with its totals and its line in the log.
int addCountByKey(const std::string& name, int amount);

void setCountByKey(const std::string& name, int value);

/// Takes from the plain int stored under the name, item or not. When it holds less, nothing changes and the answer is
/// false.
bool deleteCountByKey(const std::string& name, int amount);
