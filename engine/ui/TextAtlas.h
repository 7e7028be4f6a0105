// A text drawn from a picture of equal cells, one for each of a run of ASCII characters: mostly digits.
#pragma once

#include "engine/render/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A character that the picture lacks leaves a gap.
class TextAtlas : public Widget {
public:
    explicit TextAtlas(std::string_view text = {}, std::string_view file = {}, Size glyph = {}, char first = '0');

    void setAtlas(std::string_view file, Size glyph, char first);
    const std::string& getString() const { return text_; }
    void setString(std::string_view text);

private:
    void draw(Canvas& canvas, const Brush& brush) override;

    Picture atlas_;
    Size glyph_;
    char first_ = '0';
    std::string text_;
};

}  // namespace engine
