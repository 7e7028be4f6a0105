/*
 * Keeps the entered text apart from the input method's unfinished composition and draws both as
 * one line. Edits decode the UTF-8 text, change whole characters, encode it again and report an
 * event. Focus starts and stops the blinking caret.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Utf8.h"
#include "engine/scene/Director.h"
#include "engine/ui/Input.h"

namespace engine {

TextField::TextField() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

void TextField::insertText(std::string_view text) {
    // Done before any early return, so the composition ends even if no character is accepted.
    composition_.clear();
    std::u32string characters = utf8::decode(text_);
    const std::size_t before = characters.size();
    for (const char32_t character : utf8::decode(text)) {
        // Tested for each character, so a long insert is cut, not refused: with a limit of 5,
        // "defg" after "abc" leaves "abcde".
        const bool hasRoom = maxLength_ <= 0 || static_cast<int>(characters.size()) < maxLength_;
        // Line breaks, tabs and other control characters below the space are dropped, which keeps
        // the field to one line.
        if (character >= U' ' && hasRoom) characters += character;
    }
    if (characters.size() == before) return;
    text_ = utf8::encode(characters);
    report(FieldEvent::Insert);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    std::u32string characters = utf8::decode(text_);
    // Removes a whole code point; taking a byte off the UTF-8 text could leave a broken character.
    characters.pop_back();
    text_ = utf8::encode(characters);
    report(FieldEvent::Delete);
}

void TextField::onTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Ended) Director::get().input().setFocus(this);
}

void TextField::setFocused(bool focused) {
    composition_.clear();
    showsCaret_ = focused;
    if (focused) {
        schedule("caret", 0.5f, [this] { showsCaret_ = !showsCaret_; });
    } else {
        unschedule("caret");
    }
    report(focused ? FieldEvent::Attach : FieldEvent::Detach);
}

void TextField::report(FieldEvent event) {
    // The copy lets a listener replace itself while it runs.
    if (const auto listener = eventListener_) listener(event);
}

void TextField::draw(Canvas& canvas, const Brush& brush) {
    const bool isBlank = text_.empty() && composition_.empty();
    TextStyle style = style_;
    if (isBlank) style.color = placeholderColor_;
    shown_.setStyle(style);
    shown_.setText(isBlank ? placeholder_ : text_ + composition_);

    // A text too long for the field shows its end, where the typing happens.
    constexpr float CaretWidth = 2;
    const Size size = getContentSize();
    const float slack = size.width - CaretWidth - shown_.getSize().width;
    // A field of 100 with 130 of text has a slack of -32: the text ends at 98, and the caret fills
    // the last 2 units.
    const float left = slack < 0 || style.align == Align::End ? slack : style.align == Align::Center ? slack / 2 : 0;
    canvas.pushClip(brush, {{}, size});
    shown_.draw(canvas, brush, {left, (size.height - shown_.getSize().height) / 2});
    if (showsCaret_) {
        // Over a placeholder the caret stands where typing will begin, not after the hint.
        const Vec2 foot{isBlank ? left : left + shown_.getSize().width, (size.height - style.fontSize) / 2};
        canvas.fill(brush, {foot, {CaretWidth, style.fontSize}}, style_.color);
    }
    canvas.popClip();
}

}  // namespace engine
