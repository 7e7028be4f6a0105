// Arithmetic on days that are written as the number yyyymmdd. Such numbers compare as their days do.
#pragma once

bool isCalendarDay(int day);

int addDays(int day, int count);

/// Negative when `to` is the earlier.
int daysBetween(int from, int to);
