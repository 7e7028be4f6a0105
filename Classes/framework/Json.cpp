/*
 * Wraps a parsed rapidjson document in small values that share its ownership. parse puts the
 * document behind a shared pointer, and each member or element taken from it points at its node
 * inside while it keeps the whole document alive. A lookup that finds nothing gives a value
 * without a pointer, which can be asked further, so reply["data"]["count"] needs no test in
 * between. The readers that return an optional insist on the type, while asInt and its kin convert
 * and otherwise give the fallback.
 */
#include "framework/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/TextPlace.h"
#include "framework/Numbers.h"

namespace {

/// A missing value reads as null, which answers no to every question about its type.
const rapidjson::Value& valueOf(const std::shared_ptr<const void>& value) {
    static const rapidjson::Value null;
    return value ? *static_cast<const rapidjson::Value*>(value.get()) : null;
}

std::optional<double> numberIn(const rapidjson::Value& value) {
    if (value.IsNumber()) return value.GetDouble();
    if (value.IsBool()) return value.GetBool() ? 1 : 0;
    if (!value.IsString()) return std::nullopt;
    double number = 0;
    // Reads the number at the start and ignores the rest: "12abc" gives 12. An empty string, a
    // leading space or plus sign, and a number out of double's range give nothing.
    const auto result = std::from_chars(value.GetString(), value.GetString() + value.GetStringLength(), number);
    return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

}  // namespace

JsonValue JsonValue::parse(std::string_view text, JsonSyntaxError* error) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Cut off before parsing, so the place of a syntax error is counted without the mark.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());

    // The iterative parser cannot be made to overflow the stack by deep nesting.
    const auto document = std::make_shared<rapidjson::Document>();
    document->Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (document->HasParseError()) {
        engine::logWarning("parse error %d", static_cast<int>(document->GetParseError()));
        if (error) {
            const engine::TextPlace place = engine::placeInText(text, document->GetErrorOffset());
            *error = {place.line, place.column, rapidjson::GetParseError_En(document->GetParseError())};
        }
        return {};
    }
    // Cast to the base Value before the pointer loses its type, because valueOf casts back from
    // void to exactly that type.
    return JsonValue({document, static_cast<const rapidjson::Value*>(document.get())});
}

bool JsonValue::isNull() const {
    // Tells a null written in the JSON from a missing value. valueOf makes both look null, and
    // only exists() keeps them apart.
    return exists() && valueOf(value_).IsNull();
}

bool JsonValue::isObject() const {
    return valueOf(value_).IsObject();
}

bool JsonValue::isArray() const {
    return valueOf(value_).IsArray();
}

JsonValue JsonValue::operator[](std::string_view member) const {
    if (!isObject()) return {};
    // A linear search, in which the first of several members with the same name wins.
    for (const auto& entry : valueOf(value_).GetObject()) {
        if (std::string_view(entry.name.GetString(), entry.name.GetStringLength()) == member) {
            return JsonValue({value_, &entry.value});
        }
    }
    return {};
}

std::size_t JsonValue::size() const {
    return isArray() ? valueOf(value_).Size() : 0;
}

JsonValue JsonValue::at(std::size_t index) const {
    // The size is 0 for whatever is not an array, so this test also catches missing values and
    // other types.
    if (index >= size()) return {};
    return JsonValue({value_, &valueOf(value_)[static_cast<rapidjson::SizeType>(index)]});
}

std::vector<JsonValue> JsonValue::elements() const {
    std::vector<JsonValue> all(size());
    for (std::size_t index = 0; index < all.size(); ++index) all[index] = at(index);
    return all;
}

std::optional<int> JsonValue::integer() const {
    const rapidjson::Value& value = valueOf(value_);
    // Nothing is rounded or converted: 2.0 and a number beyond int's range both give nothing.
    return value.IsInt() ? std::optional(value.GetInt()) : std::nullopt;
}

std::optional<double> JsonValue::real() const {
    const rapidjson::Value& value = valueOf(value_);
    return value.IsNumber() ? std::optional(value.GetDouble()) : std::nullopt;
}

std::optional<std::string> JsonValue::text() const {
    const rapidjson::Value& value = valueOf(value_);
    if (!value.IsString()) return std::nullopt;
    return std::string(value.GetString(), value.GetStringLength());
}

int JsonValue::asInt(int fallback) const {
    // The way through double loses nothing, as a double holds each int exactly, the fallback
    // included.
    return truncateToInt(asDouble(fallback));
}

double JsonValue::asDouble(double fallback) const {
    return numberIn(valueOf(value_)).value_or(fallback);
}

bool JsonValue::asBool(bool fallback) const {
    // A number other than 0 is true, and the string "0" is false. The string "true" holds no
    // number, so it gives the fallback.
    return asDouble(fallback ? 1 : 0) != 0;
}

std::string JsonValue::asString(std::string_view fallback) const {
    // The number 5 reads as "5", while booleans, null, arrays and objects give the fallback.
    if (valueOf(value_).IsNumber()) return toJson();
    return text().value_or(std::string(fallback));
}

std::string JsonValue::toJson() const {
    // A missing value gives an empty text, but a null that is present gives "null".
    if (!exists()) return {};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    valueOf(value_).Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}
