/*
 * Decodes a text one character at a time, adding up its width, and gives up at the first malformed
 * sequence or invisible character.
 */
#include "server/core/PlainText.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

#include <algorithm>
#include <utility>

namespace server {
namespace {

bool isInvisible(unsigned character) {
    // Controls, then blank, zero-width and direction characters.
    constexpr std::pair<unsigned, unsigned> Ranges[] = {{0x00, 0x1F},     {0x7F, 0xA0},     {0x2000, 0x200F},
                                                        {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000},
                                                        {0xFEFF, 0xFEFF}};
    return std::any_of(std::begin(Ranges), std::end(Ranges),
                       [&](const auto& range) { return character >= range.first && character <= range.second; });
}

}  // namespace

std::optional<int> plainTextWidth(std::string_view text) {
    int width = 0;
    // The loop ends by position and not at a zero byte, so a NUL inside the text is decoded and
    // refused as a control.
    for (rapidjson::MemoryStream stream(text.data(), text.size()); stream.Tell() < text.size();) {
        unsigned character = 0;
        if (!rapidjson::UTF8<>::Decode(stream, &character) || isInvisible(character)) return std::nullopt;
        // "ab未" comes to 1 + 1 + 2 = 4, and an empty text to 0.
        width += character < 0x80 ? 1 : 2;
    }
    return width;
}

}  // namespace server
