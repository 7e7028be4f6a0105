/*
 * Converts between UTF-8 bytes and code points, reading a sequence's length from its lead byte and
 * writing it back from the size of the character.
 */
#include "engine/base/Utf8.h"

#include <bit>

namespace engine::utf8 {

std::u32string decode(std::string_view text) {
    std::u32string characters;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The count of leading one bits: 0 for ASCII, 1 for a stray continuation byte, 2 to 4 for
        // a lead. 0xE2 gives 3, and the mask 0x7F >> 3 leaves its low four bits.
        const auto length = static_cast<std::size_t>(std::countl_one(lead));
        char32_t character = lead & (0x7Fu >> length);
        bool valid = length != 1 && length <= 4 && at + length <= text.size();
        for (std::size_t i = 1; valid && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            valid = (next & 0xC0) == 0x80;
            character = character << 6 | (next & 0x3Fu);
        }
        valid = valid && character <= 0x10FFFF;
        characters += valid ? character : U'\uFFFD';
        at += valid && length > 0 ? length : 1;
    }
    return characters;
}

std::string encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        const int tail = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
        // For a tail of 2, 0xFF80 >> 2 is 0x3FE0, whose low byte 0xE0 is the lead.
        const unsigned lead = tail == 0 ? 0 : 0xFF80u >> tail;
        text += static_cast<char>(lead | character >> 6 * tail);
        for (int i = tail - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
    }
    return text;
}

}  // namespace engine::utf8
