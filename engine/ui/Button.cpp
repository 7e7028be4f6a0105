/*
 * Picks the picture, the grey and the title's look from the button's state at each drawing;
 * looking disabled wins over being pressed. A state without its own picture falls back to the
 * normal one, tinted or greyed.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled);
}

void Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    loadTexture(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

Color Button::getStateTint() const {
    return isPressed() && !looksDisabled() && !pressedPicture_ ? Color{215, 205, 195} : Color::White;
}

void Button::draw(Canvas& canvas, const Brush& brush) {
    const Picture& special = looksDisabled() ? disabledPicture_ : pressedPicture_;
    const bool showsSpecial = special && (looksDisabled() || isPressed());
    Brush face = brush;
    // The title is drawn with this brush too, so without a disabled picture it greys along with
    // the face.
    face.grey = brush.grey || (looksDisabled() && !disabledPicture_);
    drawPicture(canvas, face, showsSpecial ? special : getPicture());

    if (title_.getText().empty()) return;
    TextStyle style = titleStyle_;
    style.align = Align::Center;
    if (looksDisabled()) style.color = disabledTitleColor_.value_or(style.color);
    title_.setStyle(style);
    // Y grows upwards, so the title drops by one unit while held.
    const Vec2 sink{0, isPressed() && !looksDisabled() ? -1 : 0};
    title_.draw(canvas, face, getContentSize().center() + titleOffset_ + sink - title_.getSize().center());
}

}  // namespace engine
