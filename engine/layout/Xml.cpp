/*
 * Turns resource files and the text of their attributes into values, and throws Fault through
 * fail() when something does not parse, so a caller gets a complete value or an exception. The
 * converters build on one another: toPair() reads through toNumbers(), which cuts with split() and
 * converts with toNumber(), while toBool() is a toChoice() between two words. No state is kept
 * between calls.
 */
#include "engine/layout/Xml.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Files.h"
#include "engine/base/Format.h"

namespace engine::xml {

void fail(std::string_view what, std::string_view text) {
    throw Fault(std::string(what).append(" \"").append(text).append("\""));
}

pugi::xml_document load(std::string_view file) {
    const std::optional<std::string> content = files::read(file);
    if (!content) fail("no such file as", file);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(content->data(), content->size());
    if (!result) {
        // The parser gives a byte offset; the newlines before it, plus one, make the line number.
        const auto end = content->begin() + std::min(result.offset, std::ssize(*content));
        fail(format("%s in line %td of", result.description(), std::count(content->begin(), end, '\n') + 1), file);
    }
    return document;
}

// The pieces are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        // Without a further separator find_first_of() gives npos, which the minimum turns into the
        // rest of the text. "a,,b" yields lengths 1, 0 and 1, and the 0 is skipped.
        const std::size_t length = std::min(text.find_first_of(separators), text.size());
        if (length > 0) pieces.push_back(text.substr(0, length));
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    return pieces;
}

float toNumber(std::string_view text) {
    const std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    float number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars() stops at the first character that it cannot use, so "12px" ends early and is
    // refused. It also reads "inf" and "nan", which isfinite() turns away.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(number)) {
        fail("not a number:", text);
    }
    return number;
}

std::vector<float> toNumbers(std::string_view text, std::initializer_list<std::size_t> counts) {
    std::vector<float> numbers;
    for (const std::string_view piece : split(text, ", ")) numbers.push_back(toNumber(piece));
    if (std::find(counts.begin(), counts.end(), numbers.size()) == counts.end())
        fail("too few or many numbers in", text);
    return numbers;
}

Vec2 toPair(std::string_view text) {
    const std::vector<float> numbers = toNumbers(text, {1, 2});
    // With a single number front() and back() are the same element, so "2" gives {2, 2}.
    return {numbers.front(), numbers.back()};
}

bool toBool(std::string_view text) {
    return toChoice(text, {"false", "true"}) == 1;
}

Color toColor(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const bool isHex = text.starts_with('#') && (text.size() == 7 || text.size() == 9) &&
                       std::from_chars(text.data() + 1, end, value, 16).ptr == end;
    if (!isHex) fail("unknown colour", text);
    // Six digits leave out the alpha: "#102030" reads as 0x00102030 and becomes 0x102030FF, which
    // is opaque.
    if (text.size() == 7) value = value << 8 | 0xFF;
    const auto byte = [value](int shift) { return static_cast<std::uint8_t>(value >> shift); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

int toChoice(std::string_view text, std::initializer_list<std::string_view> choices) {
    const auto* found = std::find(choices.begin(), choices.end(), text);
    if (found == choices.end()) fail("unknown value", text);
    return static_cast<int>(found - choices.begin());
}

}  // namespace engine::xml
