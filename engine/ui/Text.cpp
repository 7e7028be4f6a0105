/*
 * Keeps the node's size in step with a laid out text. Changes to the string, the style or the fit
 * width end in followText, which works out how far to shrink the text and sets the node's size
 * from the area or, without one, from the shrunken text. draw then applies the same factor.
 */
#include "engine/ui/Text.h"

namespace engine {

Text::Text(std::string_view text, float fontSize, std::string_view font) {
    setAnchorPoint({0.5f, 0.5f});
    block_.setStyle({.font = std::string(font), .fontSize = fontSize});
    setString(text);
}

void Text::setString(std::string_view text) {
    block_.setText(text);
    followText();
}

void Text::setTextStyle(const TextStyle& style) {
    block_.setStyle(style);
    followText();
}

template <typename Change>
void Text::restyle(Change change) {
    // Changes a copy, so the other properties survive and the text is measured again through
    // setTextStyle.
    TextStyle style = getTextStyle();
    change(style);
    setTextStyle(style);
}

void Text::setFontSize(float size) {
    restyle([&](TextStyle& style) { style.fontSize = size; });
}

void Text::setTextColor(Color color) {
    restyle([&](TextStyle& style) { style.color = color; });
}

void Text::enableOutline(Color color, float width) {
    restyle([&](TextStyle& style) {
        style.outlineColor = color;
        style.outlineWidth = width;
    });
}

void Text::enableShadow(Color color, Vec2 offset) {
    restyle([&](TextStyle& style) {
        style.shadowColor = color;
        style.shadowOffset = offset;
    });
}

void Text::setAlignment(Align horizontal) {
    restyle([&](TextStyle& style) { style.align = horizontal; });
}

void Text::setWrapWidth(float width) {
    setContentSize({width, 0});
}

void Text::setFitWidth(float width) {
    fitWidth_ = width;
    followText();
}

void Text::setContentSize(Size size) {
    // A height of 0 also drops an area given earlier, which is why setWrapWidth returns the text
    // to a height that follows its lines.
    area_ = size.height > 0 ? std::optional(size) : std::nullopt;
    restyle([&](TextStyle& style) { style.wrapWidth = size.width; });
}

void Text::followText() {
    const Size size = block_.getSize();
    // With a fit width of 100, a text of 160 by 40 shrinks by 0.625 to 100 by 25. A fit width of 0
    // switches this off.
    shrink_ = fitWidth_ > 0 && size.width > fitWidth_ ? fitWidth_ / size.width : 1;
    // Calls the base class on purpose: the override here would take the size for an area and come
    // back to followText without end.
    Node::setContentSize(area_.value_or(Size{size.width * shrink_, size.height * shrink_}));
}

void Text::draw(Canvas& canvas, const Brush& brush) {
    const Size size = getContentSize();
    const float slack = area_ ? size.height - block_.getSize().height : 0;
    // Text that overflows starts at the top whatever its alignment. An area 50 high with 80 of
    // text has a slack of -30, so the last lines are the ones clipped.
    const bool fromTop = verticalAlign_ == Align::Start || overflows();
    const float bottom = fromTop ? slack : verticalAlign_ == Align::Center ? slack / 2 : 0;
    Brush shrunk = brush;
    shrunk.transform = brush.transform * Transform::place({}, 0, {shrink_, shrink_});
    if (overflows()) canvas.pushClip(brush, {{}, size});
    block_.draw(canvas, shrunk, {0, bottom});
    if (overflows()) canvas.popClip();
}

}  // namespace engine
