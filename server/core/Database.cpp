/*
 * Wraps a SQLite connection, its cached statements and its transactions. A query fetches its
 * statement from the cache, binds the values and hands it out as Rows, which reset it for the next
 * use when they go. Results pass through one check that turns errors into exceptions, except
 * during clean-up, where they are ignored.
 */
#include "server/core/Database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace server {
namespace {

void check(int result, sqlite3* connection) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    const std::string message = std::string("database: ") + sqlite3_errmsg(connection);
    // A full disk is SQLITE_FULL, but a file over a quota, or over the size that the process may write, is a write
    // error like any other that the disk gives. Whoever mends it needs to know which disk.
    if ((result & 0xff) == SQLITE_FULL || (result & 0xff) == SQLITE_IOERR) {
        // The name is empty for a database without a file, and the message then leaves it out.
        const char* file = sqlite3_db_filename(connection, "main");
        throw DiskFault(message + (file && *file ? std::string(" in ") + file : ""));
    }
    throw std::runtime_error(message);
}

/// The bindings go too, or a statement would hold on to its last save.
int release(sqlite3_stmt* statement) {
    // Without the reset, the statement could not be bound again and might keep its read
    // transaction open.
    sqlite3_reset(statement);
    return sqlite3_clear_bindings(statement);
}

}  // namespace

Rows::Rows(sqlite3_stmt* statement) : statement_(statement, release) {}

void Rows::bind(int index, std::int64_t number) {
    check(sqlite3_bind_int64(statement_.get(), index, number), sqlite3_db_handle(statement_.get()));
}

void Rows::bind(int index, std::string_view text) {
    const char* bytes = text.empty() ? "" : text.data();  // A null pointer would bind NULL.
    // SQLITE_TRANSIENT has SQLite copy the text, so the caller's may go before the rows do.
    check(sqlite3_bind_text64(statement_.get(), index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          sqlite3_db_handle(statement_.get()));
}

bool Rows::next() {
    const int result = sqlite3_step(statement_.get());
    check(result, sqlite3_db_handle(statement_.get()));
    return result == SQLITE_ROW;
}

bool Rows::isNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

std::int64_t Rows::number(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string_view Rows::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    if (!bytes) return "";
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its size.
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

Database::Database(const std::filesystem::path& file) : connection_(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the check, because a failed open can still leave a handle that must be closed
    // and that holds the error message.
    connection_.reset(connection);
    check(result, connection);
    sqlite3_busy_timeout(connection, 2000);
    // NORMAL agrees with syncsEveryCommit_ starting as false. Foreign keys are enforced per
    // connection and cannot be switched on inside a transaction.
    runScript("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
}

void Database::runScript(const char* sql) {
    check(sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr), connection_.get());
}

sqlite3_stmt* Database::prepared(const char* sql) {
    // The key is the literal's address, not its text. When preparing fails, the entry stays null
    // and the next call tries again.
    auto& statement = statements_.try_emplace(sql, nullptr, sqlite3_finalize).first->second;
    if (!statement) {
        sqlite3_stmt* made = nullptr;
        check(sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr),
              connection_.get());
        statement.reset(made);
    }
    return statement.get();
}

int Database::changedRows() const {
    return sqlite3_changes(connection_.get());
}

Transaction::Transaction(Database& database, Durability durability) : database_(database) {
    const bool mustSync = durability == Durability::SurvivesPowerCut;
    // Done before BEGIN, since SQLite does not let this setting change inside a transaction.
    if (database_.syncsEveryCommit_ != mustSync) {
        database_.runScript(mustSync ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
        database_.syncsEveryCommit_ = mustSync;
    }
    database_.run("BEGIN");
}

Transaction::~Transaction() {
    sqlite3* connection = database_.connection_.get();
    // Autocommit is off only while a transaction is open, so this does nothing after a commit, but
    // does undo one whose COMMIT failed and left it open.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    database_.run("COMMIT");
}

}  // namespace server
