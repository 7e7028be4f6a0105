// Where a byte of a UTF-8 text stands, as an editor shows it: for reports of a file that does not read.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// A line and a column, both counted from 1; the column in characters, not bytes.
struct TextPlace {
    int line = 1;
    int column = 1;
};

/// Where the byte at `offset` stands. Defined here, since the asset tools, which link no engine, report so too.
inline TextPlace placeInText(std::string_view text, std::size_t offset) {
    TextPlace place;
    for (const char byte : text.substr(0, offset)) {
        if (byte == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {  // not a continuation of a character
            ++place.column;
        }
    }
    return place;
}

}  // namespace engine
