/*
 * Stores mail for players, lists it and deletes it. The welcome gift and the battle reports pass
 * through one function that draws a random id and inserts the row, and both lists are written with
 * the same members. The notices live in the code and not in the table, and follow the stored
 * system mail. Deleting the row is all that claiming does here.
 */
#include "server/topics/Mail.h"

#include <array>
#include <string>

#include "server/core/Call.h"
#include "server/core/Secrets.h"
#include "server/topics/Accounts.h"
#include "server/topics/Clock.h"

namespace server {
namespace {

// These numbers are stored in the rows and sent to the game, so changing one would misfile the
// mail already kept. The queries here tell only SystemMail apart and take any other type for a
// report.
enum MailType { SystemMail = 1, RewardReport = 21, RevengeReport = 22 };

constexpr int ReportsKept = 20;

// The texts are views, so a Mail must not outlive what owns them: a literal, a string of the
// caller or the current row of a query.
struct Mail {
    int id = 0;
    /// 0 for a notice, which everyone reads and nobody claims.
    int player = 0;
    int type = SystemMail;
    std::string_view title;
    std::string_view content;
    std::string_view gives;
    int vsPlayer = 0;
    std::string_view vsName;
    int vsIcon = 0;
};

/// The game lights the mail button from three mails on, so with two notices it is lit while there is one to claim.
constexpr std::array Notices{
    Mail{.id = 1,
         .title = "擂台与世界Boss",
         .content = "打过一场擂台，主公的阵容便会留在台上迎战来客，胜负都有战报送到。\n"
                    "世界Boss每二十分钟现身一次，出战即得宝箱，战罢方可开启，未开的宝箱留待下一场。"},
    Mail{.id = 2,
         .title = "存档码须知",
         .content = "在登录界面上传存档，可得一枚存档码。凭码读档，便能在连着同一服务器的设备上接着玩。\n"
                    "最近的三枚存档码一直有效，请妥善保管，切勿示人。"},
};

/// The request that claims a mail names no player, so the id is all that guards it.
int unguessableId(Database& database) {
    while (true) {
        // The shift clears the top bit, so that a 32-bit draw fits an int without turning
        // negative.
        const int id = static_cast<int>(secureNumber() >> 1);
        // Ids up to the last notice's are passed over, so that no stored mail shares an id with a
        // notice. This needs the last notice to have the highest id.
        if (id > Notices.back().id && !database.number("SELECT 1 FROM mail WHERE id = ?", id)) return id;
    }
}

void send(const Call& call, const Mail& mail) {
    call.database.run(
        "INSERT INTO mail (id, player, type, created, title, content, gives, vs_player, vs_name, vs_icon)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        unguessableId(call.database), mail.player, mail.type, call.now, mail.title, mail.content, mail.gives,
        mail.vsPlayer, mail.vsName, mail.vsIcon);
}

void write(JsonObject& list, const Mail& mail, std::string_view time) {
    list.addElement([&] {
        list.add("id", mail.id)
            .add("type", mail.type)
            .add("userId", mail.player)
            .add("status", 0)
            .add("title", mail.title)
            .add("content", mail.content)
            .add("gives", mail.gives)
            .add("createTime", time)
            .add("vsUserId", mail.vsPlayer)
            .add("vsName", mail.vsName)
            .add("vsIconId", mail.vsIcon);
    });
}

/// Writes a player's system mail or their reports, newest first.
void writeStored(Call& call, int player, bool isSystem) {
    // In SQLite a comparison yields 1 or 0, so comparing it with isSystem lets one statement serve
    // both lists. The ids are random, so only position tells the order of arrival.
    Rows row = call.database.query(
        "SELECT id, type, title, content, gives, vs_player, vs_name, vs_icon, created FROM mail"
        " WHERE player = ? AND (type = ?) = ? ORDER BY position DESC",
        player, SystemMail, isSystem);
    while (row.next()) {
        // The views point into the current row, so the mail is written before next() moves on.
        const Mail mail{row.integer(0), player,         row.integer(1), row.text(2),   row.text(3),
                        row.text(4),    row.integer(5), row.text(6),    row.integer(7)};
        write(call.data, mail, timeText(row.number(8)));
    }
}

}  // namespace

void sendWelcomeMail(const Call& call, int player) {
    send(call, {.player = player,
                .title = "恭迎主公",
                .content = "天下大乱，群雄并起，正是主公建功立业之时。\n特备薄礼一份，愿主公广纳贤才，早成大业！",
                .gives = "元宝*100,银币*10000,挑战令*3"});
}

void sendBattleReport(const Call& call, int defender, const Player& attacker, bool attackerWon) {
    const std::string title = attacker.name + (attackerWon ? " 在擂台击败了你" : " 前来挑战，被你击退");
    send(call, {.player = defender,
                .type = attackerWon ? RevengeReport : RewardReport,
                .title = title,
                .vsPlayer = attacker.id,
                .vsName = attacker.name,
                .vsIcon = attacker.icon});
    // LIMIT -1 means no limit, and the offset skips the newest 20, so the 21st report pushes out
    // the oldest. System mail is left out, or a run of attacks could delete an unclaimed gift.
    call.database.run(
        "DELETE FROM mail WHERE position IN (SELECT position FROM mail WHERE player = ? AND type != ?"
        " ORDER BY position DESC LIMIT -1 OFFSET ?)",
        defender, SystemMail, ReportsKept);
}

/// An unknown player is not refused, since the game asks unprompted; they get the notices alone.
void listMail(Call& call) {
    const int player = call.values.integer("userId");
    call.data.addArray("sysMailListJson", [&] {
        writeStored(call, player, true);
        for (const Mail& notice : Notices) write(call.data, notice, "公告");
    });
    call.data.addArray("arenaVsMailListJson", [&] { writeStored(call, player, false); });
}

void deleteMail(Call& call) {
    // The delete is also the check: no row changed means that the mail is gone. A notice has no
    // row, so its id is refused as well.
    if (call.database.run("DELETE FROM mail WHERE id = ?", call.values.integer("mailId")) == 0) {
        throw Refusal("这封邮件已经领取或删除了");
    }
}

}  // namespace server
