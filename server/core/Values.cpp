/*
 * Looks values up by scanning the request's text anew at each call, with no parsed copy kept. The
 * getters build on `find`, and turn what is missing or malformed into a Refusal that names the
 * value. The views they return point into the text given to the constructor, which must outlive
 * them; `decoded` makes a new string.
 */
#include "server/core/Values.h"

#include <algorithm>
#include <charconv>

namespace server {
namespace {

// The whole text must be the number: "", " 12" and "12a" give nothing, and so does a number too
// large for an int.
std::optional<int> parseInteger(std::string_view text, int base) {
    int number = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number, base);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

bool isBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

void Values::refuse(std::string_view name) {
    throw Refusal("请求参数有误：" + std::string(name));
}

std::optional<std::string_view> Values::find(std::string_view name) const {
    for (std::string_view rest = pairs_; !rest.empty();) {
        const std::string_view pair = rest.substr(0, rest.find('&'));
        // The '=' must follow the name directly, so that looking for "user" passes over
        // "userId=5".
        if (pair.starts_with(name) && pair.substr(name.size()).starts_with('=')) return pair.substr(name.size() + 1);
        // The last pair has no '&' after it, so the step is held to what is left.
        rest.remove_prefix(std::min(pair.size() + 1, rest.size()));
    }
    return std::nullopt;
}

std::string_view Values::text(std::string_view name) const {
    const auto value = find(name);
    if (!value) refuse(name);
    return *value;
}

std::optional<int> Values::findInteger(std::string_view name, int least, int most) const {
    // A missing value is read as an empty text, which is no number either.
    const auto number = parseInteger(find(name).value_or(""), 10);
    if (!number || *number < least || *number > most) return std::nullopt;
    return number;
}

int Values::integer(std::string_view name, int least, int most) const {
    const auto number = findInteger(name, least, most);
    if (!number) refuse(name);
    return *number;
}

std::string Values::decoded(std::string_view name) const {
    const std::string_view encoded = text(name);
    std::string bytes;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes += encoded[i] == '+' ? ' ' : encoded[i];
            continue;
        }
        const std::string_view digits = encoded.substr(i + 1, 2);
        const auto byte = parseInteger(digits, 16);
        // `from_chars` would take "4" or "-5" for a number, so a cut-off "%4" and a signed "%-5"
        // are refused here.
        if (!byte || digits.size() != 2 || digits.starts_with('-')) refuse(name);
        bytes += static_cast<char>(*byte);
        i += 2;
    }
    return bytes;
}

std::string_view Values::base64(std::string_view name) const {
    const std::string_view value = text(name);
    std::string_view digits = value;
    // At most two '=' are taken off, so "QQ==" passes, while "Q===" keeps one and fails the digit
    // check.
    for (int padding = 0; padding < 2 && digits.ends_with('='); ++padding) digits.remove_suffix(1);
    if (value.empty() || value.size() % 4 != 0 || !std::all_of(digits.begin(), digits.end(), isBase64Digit))
        refuse(name);
    return value;
}

}  // namespace server
