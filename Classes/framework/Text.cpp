/*
 * Cuts, joins and reads short texts without ever failing on odd input. Replacing is built from the
 * other two steps: split at the old part, then join with the new one.
 */
#include "framework/Text.h"

#include <algorithm>
#include <cstdint>

#include "framework/Numbers.h"

std::vector<std::string> splitByString(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // "a,,b" gives "a", "" and "b". An empty separator would be found at 0 forever, so it leaves
    // the text in one piece.
    for (auto end = text.find(separator); end != text.npos && !separator.empty(); end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string joinStrings(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string& replaceString(std::string& text, std::string_view from, std::string_view to) {
    text = joinStrings(splitByString(text, from), to);
    return text;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    replaceString(text, from, to);
    return text;
}

int getInt(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    // A cap of 2^32 is beyond int with either sign, yet ten times it plus 9 still fits into 64
    // bits. However many digits follow, `value` cannot overflow.
    constexpr std::int64_t BeyondInt = std::int64_t{1} << 32;
    std::int64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') break;
        value = std::min(value * 10 + (digit - '0'), BeyondInt);
    }
    return saturate(negative ? -value : value);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string_view cutToBytes(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // `text[bytes]` is the first byte to be cut off. While it continues a character, the cut moves
    // back: "中秋" has 6 bytes, and a limit of 4 gives 3.
    const auto continuesCharacter = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
    while (bytes > 0 && continuesCharacter(text[bytes])) --bytes;
    return text.substr(0, bytes);
}
