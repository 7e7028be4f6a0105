// The data tables, "Json/<name>.json". A table is parsed once, into plain structs that say how they are read:
//
//     struct FeastRow {
//         int day = 0;
//         std::string name;
//
//         static FeastRow read(TableRow& row) { return {row.integer("feastDay"), row.text("DayName")}; }
//     };
//
//     for (const FeastRow& feast : table<FeastRow>("WJ_FeastDay")) ...
//
// A table that is missing or broken has no rows, and a row with a missing or mistyped column is left out. Both are
// reported as resource faults, with file, row and column.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/Json.h"

/// One row of a table while it is being read.
class TableRow {
public:
    TableRow(std::string_view file, std::size_t index, JsonValue columns);

    int integer(std::string_view column);
    double real(std::string_view column);
    std::string text(std::string_view column);

    /// For the few columns that a table may leave out.
    bool has(std::string_view column) const { return columns_.has(column); }
    /// The row's place in the file, from 0.
    int index() const { return static_cast<int>(index_); }

    /// Reports a value that has the right type but makes no sense, and drops the row.
    void reject(std::string_view column, std::string_view reason);
    bool isRejected() const { return rejected_; }

private:
    template <typename T>
    T require(std::optional<T> value, std::string_view column, std::string_view wrongType);

    std::string file_;
    std::size_t index_;
    JsonValue columns_;
    bool rejected_ = false;
};

namespace detail {
std::shared_ptr<const void>& cachedTable(std::string_view name, std::type_index rowType);
void readTable(std::string_view name, const std::function<void(TableRow&)>& readRow);
}  // namespace detail

/// The rows of a table, in file order. They stay valid for the life of the process, so keep pointers to them freely.
template <typename Row>
const std::vector<Row>& table(std::string_view name) {
    std::shared_ptr<const void>& cached = detail::cachedTable(name, typeid(Row));
    if (!cached) {
        auto rows = std::make_shared<std::vector<Row>>();
        detail::readTable(name, [&](TableRow& row) {
            Row parsed = Row::read(row);
            if (!row.isRejected()) rows->push_back(std::move(parsed));
        });
        cached = std::move(rows);
    }
    return *static_cast<const std::vector<Row>*>(cached.get());
}

/// The first row whose member has the value, or null: `findRow(rows, &FeastRow::name, "中秋")`.
template <typename Row, typename Member, typename Value>
const Row* findRow(const std::vector<Row>& rows, Member Row::*member, const Value& value) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.*member == value; });
    return found == rows.end() ? nullptr : &*found;
}

/// Whether the table has a file. Ask this first where having none is no fault.
bool tableExists(std::string_view name);

/// Makes every table be read afresh at its next use: after a hot update, or after the search paths have changed.
void dropTableCache();

/// The content of a file on the search paths; empty when there is none.
std::string getJsonFile(const std::string& path);
std::string getByFile(const std::string& path);
