/*
 * Counts a player's sign-ins by calendar month, whether made on the day or made up later. Each
 * request loads the month's row, and a sign-in then stores it with the count raised by one. A new
 * month has no row, so it starts from zero without a reset.
 */
#include "server/topics/SignIn.h"

#include <algorithm>

#include "server/core/Call.h"
#include "server/topics/Accounts.h"
#include "server/topics/Clock.h"

namespace server {
namespace {

/// One player's sign-ins of the present month.
struct Month {
    int player;
    Date today;
    // Only the number of sign-ins is kept, not which days they were for.
    int count = 0;
    int lastFreeDay = 0;

    /// Today among them, while it is unsigned.
    int unsignedDays() const { return std::max(today.day - count, 0); }
    bool isTodayOpen() const { return lastFreeDay < today.day; }
};

Month loadMonth(const Call& call) {
    Month month{caller(call).id, dateAt(call.now)};
    Rows row = call.database.query("SELECT count, last_free_day FROM sign_ins WHERE player = ? AND month = ?",
                                   month.player, month.today.yyyymm());
    if (row.next()) {
        month.count = row.integer(0);
        month.lastFreeDay = row.integer(1);
    }
    return month;
}

// The last free day is stored as given: signing in today sets it first, while making up a day
// passes it on unchanged, so today stays open.
void addSignIn(Call& call, const Month& month) {
    call.database.run("REPLACE INTO sign_ins (player, month, count, last_free_day) VALUES (?, ?, ?, ?)", month.player,
                      month.today.yyyymm(), month.count + 1, month.lastFreeDay);
    call.data.add("signNum", month.count + 1);
}

}  // namespace

void showSignIns(Call& call) {
    const Month month = loadMonth(call);
    call.data.add("currentMonthNum", month.today.month)
        .add("signNum", month.count)
        .add("unSignNum", month.unsignedDays())
        .add("isTodayCanSign", month.isTodayOpen())
        .addArray("signKaConfigList", [&] {
            for (int day = 1; day <= month.today.daysInMonth; ++day) {
                call.data.addElement([&] { call.data.add("day", day); });
            }
        });
}

void signInToday(Call& call) {
    Month month = loadMonth(call);
    if (!month.isTodayOpen()) throw Refusal("今天已经签到过了");
    month.lastFreeDay = month.today.day;
    addSignIn(call, month);
}

void makeUpSignIn(Call& call) {
    const Month month = loadMonth(call);
    // Today is no missed day while it can still be signed. On the 10th, with 6 sign-ins and today
    // open, 4 days are unsigned and 3 can be made up; after signing today it is 3 less nothing.
    const int missedDays = month.unsignedDays() - (month.isTodayOpen() ? 1 : 0);
    if (missedDays <= 0) throw Refusal("本月没有可以补签的日子");
    addSignIn(call, month);
}

}  // namespace server
