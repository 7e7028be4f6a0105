// Reading JSON that may be anything: tables and server replies.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Where a text stops being JSON, and why. Line and column count from 1, the column in characters, as an editor does.
struct JsonSyntaxError {
    int line = 0;
    int column = 0;
    std::string reason;
};

/// A read-only view of a JSON value on which every question is safe to ask. A member that is not there is a *missing*
/// value, which can be asked further, so a whole path needs no checks on the way:
///
///     const int rank = JsonValue::parse(reply)["data"]["me"]["rank"].asInt(-1);
///
/// A view is cheap to copy and keeps its document alive.
class JsonValue {
public:
    /// A missing value.
    JsonValue() = default;

    /// A text that is not JSON is logged as "parse error" and gives a missing value; `error`, when given, is told
    /// where it went wrong.
    static JsonValue parse(std::string_view text, JsonSyntaxError* error = nullptr);

    /// False for a missing value. A JSON null exists.
    bool exists() const { return value_ != nullptr; }
    bool isNull() const;
    bool isObject() const;
    bool isArray() const;

    bool has(std::string_view member) const { return (*this)[member].exists(); }
    JsonValue operator[](std::string_view member) const;

    /// The length of an array; 0 for anything else.
    std::size_t size() const;
    JsonValue at(std::size_t index) const;
    /// The elements of an array; none for anything else.
    std::vector<JsonValue> elements() const;

    // Strict reads: empty unless the value has just that type. An integer counts as a real.
    std::optional<int> integer() const;
    std::optional<double> real() const;
    std::optional<std::string> text() const;

    // Lenient reads, for a server that sends some numbers as texts: a number, a truth value and a text that holds a
    // number stand for one another, and anything else gives the fallback.
    int asInt(int fallback = 0) const;
    double asDouble(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    std::string asString(std::string_view fallback = {}) const;

    /// The value written as compact JSON; empty for a missing one.
    std::string toJson() const;

private:
    explicit JsonValue(std::shared_ptr<const void> value) : value_(std::move(value)) {}

    /// Points at the parser's value and shares the ownership of its document. Untyped, so that the parser's headers
    /// stay out of this one.
    std::shared_ptr<const void> value_;
};
