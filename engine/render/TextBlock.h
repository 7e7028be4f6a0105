// A text with its style: broken into lines and measured at once, turned into pixels only when it is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Canvas.h"

namespace engine {

enum class Align { Start, Center, End };

struct TextStyle {
    std::string font;  ///< Empty for the default font.
    float fontSize = 20;
    Color color;
    Color outlineColor = Color::Black;
    float outlineWidth = 0;
    Color shadowColor = Color::Clear;
    Vec2 shadowOffset;
    Align align = Align::Start;
    float wrapWidth = 0;  ///< 0 breaks lines only at line feeds.
    bool operator==(const TextStyle&) const = default;
};

struct TextLine {
    std::u32string characters;
    float width = 0;
};

class TextBlock {
public:
    const std::string& getText() const { return text_; }
    void setText(std::string_view text);
    const TextStyle& getStyle() const { return style_; }
    void setStyle(const TextStyle& style);

    /// The wrap width (or the longest line's) by the height of the lines. An empty text has no lines.
    Size getSize() const { return size_; }
    const std::vector<TextLine>& getLines() const { return lines_; }

    /// Draws the block with its bottom left corner at `origin`.
    void draw(Canvas& canvas, const Brush& brush, Vec2 origin) const;

private:
    void layOut();

    std::string text_;
    TextStyle style_;
    std::vector<TextLine> lines_;
    Size size_;
    mutable TexturePtr texture_;
};

}  // namespace engine
