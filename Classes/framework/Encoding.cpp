/*
 * Turns bytes and text into forms that fit a request value, and back. The Base64 pair leaves the
 * coding to the engine and only swaps the two characters that differ, in opposite directions. The
 * percent pair works byte by byte, so a multi-byte character becomes several escapes.
 */
#include "framework/Encoding.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Base64.h"
#include "engine/base/Format.h"
#include "framework/Text.h"

namespace {

bool isUnreserved(char byte) {
    const bool isLetter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    return isLetter || (byte >= '0' && byte <= '9') || contains("-_.~", {&byte, 1});
}

std::string withDigitsSwapped(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t index = 0; index < from.size(); ++index) {
        // Each pass runs over the whole text, so a character in `to` must not come up later in
        // `from`, or it would be replaced again. Both lists must be equally long.
        std::replace(text.begin(), text.end(), from[index], to[index]);
    }
    return text;
}

/// The value of a hexadecimal digit of either case, or -1.
int FromHex(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

}  // namespace

std::string urlSafeBase64(std::string_view bytes) {
    return withDigitsSwapped(engine::base64Encode(bytes), "+/", "-_");
}

std::optional<std::string> decodeUrlSafeBase64(std::string_view text) {
    return engine::base64Decode(withDigitsSwapped(std::string(text), "-_", "+/"));
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const char byte : text) {
        if (isUnreserved(byte)) {
            encoded += byte;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            // Without the cast, a byte such as 0xE5 would widen to a negative int where char is
            // signed, and print more than two digits.
            encoded += engine::format("%%%02X", static_cast<std::uint8_t>(byte));
        }
    }
    return encoded;
}

std::optional<std::string> UrlDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '+') {
            decoded += ' ';
        } else if (text[index] != '%') {
            decoded += text[index];
        } else {
            // A digit beyond the end counts as -1, so a text ending in "%4" is refused as a whole.
            const int high = index + 1 < text.size() ? FromHex(text[index + 1]) : -1;
            const int low = index + 2 < text.size() ? FromHex(text[index + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            // "%4A" gives 16 * 4 + 10 = 74, the letter "J".
            decoded += static_cast<char>(16 * high + low);
            // Skips the two digits; the loop's own step passes the percent sign.
            index += 2;
        }
    }
    return decoded;
}
