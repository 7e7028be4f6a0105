/*
 * Both directions push input into the low end of `bits` and take finished groups off its top, with
 * `bitCount` telling how many low bits still wait. Used bits are masked or cast away, so `bits` is
 * never cleared.
 */
#include "engine/base/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The value of each byte as a digit, or -1.
constexpr auto DigitValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        values[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}();

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        // "M" is 77: 77 >> 2 gives digit 19, "T", and two bits stay behind.
        for (bitCount += 8; bitCount >= 6; bitCount -= 6) text += Alphabet[bits >> (bitCount - 6) & 63];
    }
    // Fills the leftover bits with zeros on the right: for "M", 77 << 4 & 63 is 16, "Q", which the
    // padding completes to "TQ==".
    if (bitCount > 0) text += Alphabet[bits << (6 - bitCount) & 63];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Takes off two at most; any "=" left has the value -1 and is refused below.
    for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);

    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const unsigned char digit : text) {
        if (DigitValues[digit] < 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(DigitValues[digit]);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    return bytes;
}

}  // namespace engine
