#include "server/topics/Saves.h"

#include <string>

#include "server/core/Call.h"
#include "server/core/Secrets.h"
#include "server/topics/Accounts.h"

namespace server {
namespace {

/// Of a player's automatic uploads, and of those with a code.
constexpr int SavesKept = 3;
constexpr int LockSeconds = 10 * 60;

constexpr std::size_t CodeLength = 10;
/// Without the characters that are mistaken for one another when copied by hand.
constexpr std::string_view CodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

constexpr const char* UnknownCode = "存档码不存在或已失效";

/// A code may be typed in either case.
std::string hashOf(std::string_view code) {
    std::string capitals(code);
    for (char& c : capitals) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return sha256Hex(capitals);
}

std::string sentCodeHash(const Call& call) {
    return hashOf(call.values.text("backCode"));
}

/// An empty hash marks an automatic upload.
void store(const Call& call, std::string_view codeHash, std::int64_t lockedUntil) {
    const int player = caller(call).id;
    call.database.run(
        "INSERT INTO saves (player, created, code_hash, locked_until, content) VALUES (?, ?, nullif(?, ''), ?, ?)",
        player, call.now, codeHash, lockedUntil, call.values.base64("userSave"));
    call.database.run(
        "DELETE FROM saves WHERE id IN (SELECT id FROM saves WHERE player = ? AND (code_hash IS NULL) = ?"
        " ORDER BY id DESC LIMIT -1 OFFSET ?)",
        player, codeHash.empty(), SavesKept);
}

}  // namespace

void keepSave(Call& call) {
    store(call, "", 0);
}

void issueSaveCode(Call& call) {
    const std::string code = secureText(CodeLength, CodeAlphabet);
    store(call, hashOf(code), call.now + LockSeconds);
    call.data.add("backCode", code);
    // The game here cannot start again until it asks anew, at its next start.
    call.message = "存档码：" + code + "\n请抄写保存。本机暂停游戏：读档后或" + std::to_string(LockSeconds / 60) +
                   "分钟后，重新进入即可继续。";
}

/// A code that this server does not know locks nothing.
void checkDeviceLock(Call& call) {
    const std::int64_t lockedUntil =
        call.database.number("SELECT locked_until FROM saves WHERE code_hash = ?", sentCodeHash(call)).value_or(0);
    const std::int64_t secondsLeft = lockedUntil - call.now;
    // A clock that was set back must not stretch the lock.
    const bool isLocked = secondsLeft > 0 && secondsLeft <= LockSeconds;
    call.data.add("isLocalLock", isLocked);
    if (isLocked) {
        call.message = "存档转移中，本机暂时锁定。\n用存档码读档，或" + std::to_string((secondsLeft + 59) / 60) +
                       "分钟后重新进入。";
    }
}

void readSave(Call& call) {
    Rows save = call.database.query("SELECT content FROM saves WHERE code_hash = ?", sentCodeHash(call));
    if (!save.next()) throw Refusal(UnknownCode);
    call.data.add("userSave", save.text(0));
}

void confirmRestore(Call& call) {
    if (call.database.run("UPDATE saves SET locked_until = 0 WHERE code_hash = ?", sentCodeHash(call)) == 0) {
        throw Refusal(UnknownCode);
    }
}

}  // namespace server
