/*
 * Turns JSON files into cached rows, one file per table. The `table` template asks for the cache
 * slot of a table name and row type, and only when that slot is null has the file read, row by
 * row, through the callback. A bad column marks its TableRow as rejected instead of stopping the
 * read, so later columns and rows are still looked at.
 */
#include "framework/Table.h"

#include <map>
#include <utility>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/LazyInstance.h"

namespace {

struct TableCache {
    // The row type is part of the key because two structs may read the same file.
    // `shared_ptr<const void>` forgets the static type but keeps the deleter of the vector it was
    // made from.
    std::map<std::string, std::map<std::type_index, std::shared_ptr<const void>>, std::less<>> rowsByName;
};

LazyInstance<TableCache> cache;

std::string fileOf(std::string_view table) {
    return engine::format("Json/%s.json", std::string(table).c_str());
}

}  // namespace

TableRow::TableRow(std::string_view file, std::size_t index, JsonValue columns)
    : file_(file), index_(index), columns_(std::move(columns)) {}

template <typename T>
T TableRow::require(std::optional<T> value, std::string_view column, std::string_view wrongType) {
    // The value is empty both for an absent column and for a mistyped one; `has` tells the two
    // apart for the report.
    if (!value) reject(column, has(column) ? wrongType : "missing");
    // After a rejection a default such as 0 goes back, so that `Row::read` can finish; `table`
    // then discards the row.
    return std::move(value).value_or(T{});
}

int TableRow::integer(std::string_view column) {
    return require(columns_[column].integer(), column, "not an integer");
}

double TableRow::real(std::string_view column) {
    return require(columns_[column].real(), column, "not a number");
}

std::string TableRow::text(std::string_view column) {
    return require(columns_[column].text(), column, "not a text");
}

void TableRow::reject(std::string_view column, std::string_view reason) {
    rejected_ = true;
    // Reports count rows from 1, so index 0 is named "row 1".
    engine::reportResourceFault(
        file_, "row " + std::to_string(index_ + 1) + ", column " + std::string(column) + ": " + std::string(reason));
}

std::shared_ptr<const void>& detail::cachedTable(std::string_view name, std::type_index rowType) {
    auto& tables = cache.get().rowsByName;
    auto found = tables.find(name);
    if (found == tables.end()) found = tables.try_emplace(std::string(name)).first;
    // A first request creates a null pointer here, which tells `table` to read the file. Map nodes
    // do not move, so the reference survives the insertion of other tables, but not the removal of
    // its entry.
    return found->second[rowType];
}

void detail::readTable(std::string_view name, const std::function<void(TableRow&)>& readRow) {
    const std::string file = fileOf(name);
    if (!tableExists(name)) {
        engine::reportResourceFault(file, "the table is missing");
        // `table` still caches the empty vector, so the fault is not reported again at each
        // lookup.
        return;
    }
    JsonSyntaxError error;
    const JsonValue document = JsonValue::parse(getJsonFile(file), &error);
    if (!document.exists()) {
        engine::reportResourceFault(
            file, engine::format("not JSON at line %d, column %d: %s", error.line, error.column, error.reason.c_str()));
        return;
    }
    const JsonValue rows = document[name];
    if (!rows.isArray()) engine::reportResourceFault(file, "no array of rows under the name of the table");
    for (std::size_t index = 0; index < rows.size(); ++index) {
        TableRow row(file, index, rows.at(index));
        readRow(row);
    }
}

bool tableExists(std::string_view name) {
    return engine::files::exists(fileOf(name));
}

void dropTableCache() {
    cache.drop();
}

std::string getJsonFile(const std::string& path) {
    return engine::files::read(path).value_or("");
}

std::string getByFile(const std::string& path) {
    return getJsonFile(path);
}
