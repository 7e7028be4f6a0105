// The rows of an event's page, each with a target and its reward.
#pragma once

#include "framework/Ui.h"
#include "town/HuoDong_Set.h"

/// Lists the tasks of the event's table; of the daily activity, only today's. In a new period that makes them
/// claimable again.
void showEventRows(ScrollView* list, const HuoDong_Set& event, const EventStanding& standing, int today);
