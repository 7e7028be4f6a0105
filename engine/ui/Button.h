// A widget with a picture for each of its states, and a title.
#pragma once

#include <optional>

#include "engine/render/TextBlock.h"
#include "engine/ui/ImageView.h"

namespace engine {

/// Without a pressed picture it darkens while held; without a disabled one it turns grey.
class Button : public ImageView {
public:
    explicit Button(std::string_view normal = {}, std::string_view pressed = {}, std::string_view disabled = {});

    void loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled = {});
    void loadTexturePressed(std::string_view file) { pressedPicture_ = Picture(file); }
    void loadTextureDisabled(std::string_view file) { disabledPicture_ = Picture(file); }

    const std::string& getTitleText() const { return title_.getText(); }
    void setTitleText(std::string_view text) { title_.setText(text); }
    const TextStyle& getTextStyle() const { return titleStyle_; }
    void setTextStyle(const TextStyle& style) { titleStyle_ = style; }
    /// The title's colour while the button looks disabled; a chosen tab looks so.
    void setDisabledTitleColor(Color color) { disabledTitleColor_ = color; }
    /// Moves the title from the button's centre.
    void setTitleOffset(Vec2 offset) { titleOffset_ = offset; }

private:
    void draw(Canvas& canvas, const Brush& brush) override;
    Color getStateTint() const override;

    Picture pressedPicture_;
    Picture disabledPicture_;
    TextBlock title_;
    TextStyle titleStyle_;
    std::optional<Color> disabledTitleColor_;
    Vec2 titleOffset_;
};

}  // namespace engine
