#include "server/topics/Logs.h"

#include "server/core/Call.h"
#include "server/topics/Accounts.h"

namespace server {
namespace {

constexpr int LogsKept = 5;
/// Of a longer log the end is kept. Being a multiple of 4, this cuts between two groups of Base64.
constexpr std::size_t MaxLogSize = 256 << 10;

}  // namespace

void keepLog(Call& call) {
    const int player = caller(call).id;
    std::string_view log = call.values.base64("userLogSave");
    if (log.size() > MaxLogSize) log.remove_prefix(log.size() - MaxLogSize);
    call.database.run("INSERT INTO logs (player, created, content) VALUES (?, ?, ?)", player, call.now, log);
    call.database.run(
        "DELETE FROM logs WHERE id IN (SELECT id FROM logs WHERE player = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        player, LogsKept);
}

}  // namespace server
