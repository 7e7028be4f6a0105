// A thin layer over SQLite. Every failure throws std::runtime_error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// The disk refused a read or a write: it is full, or over a quota, or failing. A fault of the machine, which its owner
/// can mend, and not of the request.
class DiskFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The rows of one running statement.
class Rows {
public:
    /// Moves to the first or the next row. False when there is none.
    bool next();

    bool isNull(int column) const;
    std::int64_t number(int column) const;
    int integer(int column) const { return static_cast<int>(number(column)); }
    /// Valid until the next row. NULL reads as an empty text.
    std::string_view text(int column) const;

private:
    friend class Database;
    explicit Rows(sqlite3_stmt* statement);
    void bind(int index, std::int64_t number);
    void bind(int index, std::string_view text);

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
};

/// One connection, for one thread at a time. A statement is a string literal and is prepared once; values are bound to
/// its parameters in order. A statement cannot run again while its rows are still held.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    template <std::size_t Size, typename... Value>
    Rows query(const char (&sql)[Size], const Value&... values) {
        Rows rows(prepared(sql));
        [[maybe_unused]] int index = 0;
        (rows.bind(++index, values), ...);
        return rows;
    }

    /// The first column of the first row, unless there is none or it is NULL.
    template <std::size_t Size, typename... Value>
    std::optional<std::int64_t> number(const char (&sql)[Size], const Value&... values) {
        Rows rows = query(sql, values...);
        if (!rows.next() || rows.isNull(0)) return std::nullopt;
        return rows.number(0);
    }

    /// Runs a change, and returns how many rows it touched.
    template <std::size_t Size, typename... Value>
    int run(const char (&sql)[Size], const Value&... values) {
        query(sql, values...).next();
        return changedRows();
    }

    /// Runs statements that are not worth keeping prepared.
    void runScript(const char* sql);

private:
    friend class Transaction;
    sqlite3_stmt* prepared(const char* sql);
    int changedRows() const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> statements_;
    bool syncsEveryCommit_ = false;
};

enum class Durability {
    SurvivesKill,
    SurvivesPowerCut,  ///< The commit waits for the disk.
};

/// Rolls back unless committed.
class Transaction {
public:
    Transaction(Database& database, Durability durability);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& database_;
};

}  // namespace server
