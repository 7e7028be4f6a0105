/*
 * Breaks a styled text into measured lines at once, and paints them only when a renderer asks for
 * pixels. A changed text or style drops the texture and lays the lines out again; the next draw
 * wraps copies of them in a new texture. Positions are in design units until the glyphs are
 * painted, and bitmap rows count downwards while the canvas counts upwards.
 */
#include "engine/render/TextBlock.h"

#include "engine/base/Utf8.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/render/LineBreaks.h"

namespace engine {
namespace {

/// How far the baseline lies below the middle of a line, in font sizes: this centres a Chinese character.
constexpr float BaselineDrop = 0.36f;

/// Text from outside can be of any length; a texture cannot.
constexpr float LargestSide = 4000;

float lineHeight(const TextStyle& style) {
    return std::round(style.fontSize * 1.25f);
}

/// Room around the lines for outline, shadow and strokes that overhang.
float margin(const TextStyle& style) {
    // The same room is left on all four sides: an outline of 1.5 with a shadow offset of (1, -2)
    // gives 2 + 1.5 + 2, rounded up to 6.
    return std::ceil(2 + style.outlineWidth + std::max(std::abs(style.shadowOffset.x), std::abs(style.shadowOffset.y)));
}

void paint(Bitmap& bitmap, const Font::Glyph& glyph, int penX, int penY, Color color) {
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const int targetX = penX + glyph.left + x;
            const int targetY = penY - glyph.top + y;
            const int alpha = glyph.coverage[y * glyph.width + x] * color.a / 255;
            // Skipping a zero alpha also keeps `combined` above zero for the division below. The
            // bitmap's size is capped, so a long text can reach past its edges.
            if (alpha == 0 || targetX < 0 || targetY < 0 || targetX >= bitmap.width || targetY >= bitmap.height)
                continue;
            Color& pixel = bitmap.at(targetX, targetY);
            const int combined = alpha + pixel.a * (255 - alpha) / 255;
            // The new colour's share is its part of the combined alpha: all of it over a clear
            // pixel, 128 / 255 where an alpha of 128 falls on an opaque one.
            pixel = mix(pixel, color, static_cast<float>(alpha) / static_cast<float>(combined));
            pixel.a = static_cast<std::uint8_t>(combined);
        }
    }
}

class TextTexture : public Texture {
public:
    TextTexture(std::vector<TextLine> lines, const TextStyle& style, Size block)
        : Texture({std::min(block.width + 2 * margin(style), LargestSide),
                   std::min(block.height + 2 * margin(style), LargestSide)}),
          lines_(std::move(lines)),
          style_(style),
          blockWidth_(block.width) {}

    Bitmap rasterize() const override {
        // Clear pixels take the colour of the edge beside them, or filtering would give the text a dark fringe.
        Color clear = style_.outlineWidth > 0 ? style_.outlineColor : style_.color;
        clear.a = 0;
        Bitmap bitmap(toPixels(getSize().width), toPixels(getSize().height), clear);
        // Each pass paints over the ones before it, so the shadow comes first and the fill last.
        // The shadow takes the outline's width to match the outlined shape.
        if (style_.shadowColor.a > 0) paintLines(bitmap, style_.shadowColor, style_.outlineWidth, style_.shadowOffset);
        if (style_.outlineWidth > 0) paintLines(bitmap, style_.outlineColor, style_.outlineWidth, {});
        paintLines(bitmap, style_.color, 0, {});
        return bitmap;
    }

private:
    static int toPixels(float units) { return static_cast<int>(std::lround(units * PixelsPerUnit)); }

    void paintLines(Bitmap& bitmap, Color color, float outline, Vec2 offset) const {
        const std::shared_ptr<Font> font = Font::get(style_.font);
        const float slackShare = style_.align == Align::Start ? 0 : style_.align == Align::Center ? 0.5f : 1;
        // With font size 20, margin 2 and no offset, the first baseline lies 2 + 12.5 + 7.2 = 21.7
        // units below the top. A positive shadow y moves it up.
        float baseline = margin(style_) + lineHeight(style_) / 2 + BaselineDrop * style_.fontSize - offset.y;
        for (const TextLine& line : lines_) {
            float pen = margin(style_) + (blockWidth_ - line.width) * slackShare + offset.x;
            for (const char32_t character : line.characters) {
                // Spaces and control characters paint nothing but still advance the pen.
                if (character > U' ' && pen < LargestSide && baseline < LargestSide) {
                    paint(bitmap, font->render(character, toPixels(style_.fontSize), toPixels(outline)), toPixels(pen),
                          toPixels(baseline), color);
                }
                pen += font->getAdvance(character) * style_.fontSize;
            }
            baseline += lineHeight(style_);
        }
    }

    std::vector<TextLine> lines_;
    TextStyle style_;
    float blockWidth_;
};

}  // namespace

void TextBlock::setText(std::string_view text) {
    // An unchanged text keeps its texture, and with it the id by which the renderer finds its
    // uploaded copy.
    if (text == text_) return;
    text_ = text;
    layOut();
}

void TextBlock::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    layOut();
}

void TextBlock::layOut() {
    texture_.reset();
    lines_.clear();
    // Starting from the wrap width keeps the block that wide when its lines are shorter; a longer
    // line widens it.
    float width = style_.wrapWidth;
    if (!text_.empty()) {
        const std::shared_ptr<Font> font = Font::get(style_.font);
        const std::u32string characters = utf8::decode(text_);
        const auto advance = [&](char32_t character) { return font->getAdvance(character) * style_.fontSize; };
        for (const LineSpan& line : breakLines(characters, style_.wrapWidth, advance)) {
            lines_.push_back({characters.substr(line.begin, line.end - line.begin), line.width});
            width = std::max(width, line.width);
        }
    }
    size_ = {std::ceil(width), lineHeight(style_) * static_cast<float>(lines_.size())};
}

void TextBlock::draw(Canvas& canvas, const Brush& brush, Vec2 origin) const {
    if (lines_.empty()) return;
    if (!texture_) texture_ = std::make_shared<TextTexture>(lines_, style_, size_);
    const Size size = texture_->getSize();
    // Measured from the top, so that a text too tall for a texture keeps its first lines: height
    // 5000 and margin 2 put the corner 1002 above the origin.
    const Vec2 corner{origin.x - margin(style_), origin.y + size_.height + margin(style_) - size.height};
    canvas.drawTexture(canvas.snapped(brush, corner), texture_, {{}, size}, {corner, size});
}

}  // namespace engine
