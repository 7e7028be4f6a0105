// Where a text is broken into lines: at the places that the Unicode line-breaking rules allow, chosen for a width.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

/// One line of a text: characters [begin, end), without its line feed and the spaces that end it.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
    bool operator==(const LineSpan&) const = default;
};

/// Breaks at line feeds and, when `wrapWidth` is above 0, wherever a line would grow wider. A line takes as much as
/// fits, with two exceptions that keep Chinese readable: it leaves the pair of characters before punctuation together
/// on the next line rather than part them, and the last line of a paragraph takes a second character rather than stand
/// alone with one. A character too wide for the width stands on a line of its own.
std::vector<LineSpan> breakLines(std::u32string_view text, float wrapWidth,
                                 const std::function<float(char32_t)>& advance);

}  // namespace engine
