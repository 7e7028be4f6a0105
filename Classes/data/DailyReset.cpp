/*
 * Starts a new day in the store: records the date, clears the day's counters, marks gifts and
 * refreshes as due, and picks the feast to show. The writes share one SaveBatch.
 */
#include "data/DailyReset.h"

#include "engine/base/Format.h"
#include "framework/AppHooks.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"

namespace {

struct FeastRow {
    int day = 0;
    std::string dayName;
    std::string title;
    std::string gives;

    static FeastRow read(TableRow& row) {
        return {row.integer("feastDay"), row.text("DayName"), row.text("frastDayName"), row.text("frastGives")};
    }
};

void pickNextFeast(int date) {
    for (const FeastRow& feast : table<FeastRow>("WJ_FeastDay")) {
        // A feast today still counts. The first row that is not past wins, so the rows must be in
        // ascending order of day. If all are past, the stored feast stays.
        if (feast.day < date) continue;
        FeastDay.set(feast.day);
        FeastDayName.set(feast.dayName);
        FeastTitle.set(feast.title);
        FeastGives.set(feast.gives);
        return;
    }
}

}  // namespace

StoredKey<int> chapterRefreshKey(int chapter) {
    return {engine::format("FB%d_Resh", chapter)};
}

void runDailyReset(int date, int dateStart) {
    const SaveBatch together;
    appHooks().restartDailyTasks();
    // Set only while it is 0, so later resets keep the first date.
    if (FirstDay.get() == 0) FirstDay.set(date);
    CurrentDate.set(date);
    CurrentDateStart.set(dateStart);

    for (const auto& count :
         {TowerSweepsToday, TowerChallengesToday, ArenaFightsToday, SignInsToday, MoneyTreeRunsToday}) {
        count.set(0);
    }
    FeastGiftTaken.set(false);
    for (const auto& due : {DailyGiftDue, VipGiftDue, ShopRefreshDue, MealRefreshDue}) due.set(true);
    for (int chapter = 0; chapter < ChapterCount.get(); ++chapter) chapterRefreshKey(chapter).set(-1);
    pickNextFeast(date);
}
