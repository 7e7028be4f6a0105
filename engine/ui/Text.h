// A widget that shows a text.
#pragma once

#include <optional>

#include "engine/render/TextBlock.h"
#include "engine/ui/Widget.h"

namespace engine {

/// Its content size follows the text at once, unless it has been given an area.
class Text : public Widget {
public:
    explicit Text(std::string_view text = {}, float fontSize = 20, std::string_view font = {});

    const std::string& getString() const { return block_.getText(); }
    void setString(std::string_view text);

    const TextStyle& getTextStyle() const { return block_.getStyle(); }
    void setTextStyle(const TextStyle& style);
    void setFontSize(float size);
    /// The colour of the strokes. `setColor` only tints what is there, outline and all, and cannot lighten dark text.
    void setTextColor(Color color);
    Color getTextColor() const { return getTextStyle().color; }
    void enableOutline(Color color, float width);
    void enableShadow(Color color, Vec2 offset);
    void setAlignment(Align horizontal);
    /// Where the lines lie in an area that is higher than they are; `Start` is the top.
    void setVerticalAlignment(Align vertical) { verticalAlign_ = vertical; }

    /// Wraps at this width; the height grows with the lines.
    void setWrapWidth(float width);
    /// A line wider than this is drawn smaller, to fit.
    void setFitWidth(float width);
    /// Gives the text an area, in which it wraps and to which it is clipped. A height of 0 only sets the wrap width.
    void setContentSize(Size size) override;
    /// Whether the area cuts lines off.
    bool overflows() const { return area_ && block_.getSize().height > area_->height + 0.5f; }

private:
    template <typename Change>
    void restyle(Change change);
    void followText();
    void draw(Canvas& canvas, const Brush& brush) override;

    TextBlock block_;
    std::optional<Size> area_;
    Align verticalAlign_ = Align::Start;
    float fitWidth_ = 0;
    float shrink_ = 1;
};

}  // namespace engine
