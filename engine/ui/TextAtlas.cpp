/*
 * Draws a text at a fixed pitch, one cell of a picture for each byte. A character's distance from
 * the first one gives its cell, counted row by row; the content size is set anew whenever the text
 * or the atlas changes.
 */
#include "engine/ui/TextAtlas.h"

namespace engine {

TextAtlas::TextAtlas(std::string_view text, std::string_view file, Size glyph, char first) : text_(text) {
    setAnchorPoint({0.5f, 0.5f});
    setAtlas(file, glyph, first);
}

void TextAtlas::setAtlas(std::string_view file, Size glyph, char first) {
    atlas_ = Picture(file);
    glyph_ = glyph;
    first_ = first;
    // Sets the same text again because the content size depends on the new glyph size.
    setString(std::string(text_));
}

void TextAtlas::setString(std::string_view text) {
    text_ = text;
    setContentSize({glyph_.width * static_cast<float>(text_.size()), glyph_.height});
}

void TextAtlas::draw(Canvas& canvas, const Brush& brush) {
    if (glyph_.width <= 0 || glyph_.height <= 0) return;
    const auto columns = static_cast<int>(atlas_.getSize().width / glyph_.width);
    const auto rows = static_cast<int>(atlas_.getSize().height / glyph_.height);
    Vec2 pen;
    for (const char character : text_) {
        const int cell = character - first_;
        // With four columns and '0' first, '7' is cell 7: row 1, column 3. The test also keeps the
        // division below from a column count of 0.
        if (cell >= 0 && cell < columns * rows) {
            const int row = cell / columns;
            const Vec2 corner{glyph_.width * (cell % columns), glyph_.height * row};
            atlas_.cut({corner, glyph_}).draw(canvas, brush, {pen, glyph_});
        }
        pen.x += glyph_.width;
    }
}

}  // namespace engine
