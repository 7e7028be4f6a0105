// One line of text that the player types, through an input method if need be.
#pragma once

#include "engine/render/TextBlock.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class FieldEvent { Attach, Detach, Insert, Delete };

/// A tap gives it the keyboard; the return key or a touch elsewhere takes that away.
class TextField : public Widget {
public:
    TextField();

    const std::string& getString() const { return text_; }
    /// Calls no listener.
    void setString(std::string_view text) { text_ = text; }
    void setPlaceholder(std::string_view text) { placeholder_ = text; }
    void setPlaceholderColor(Color color) { placeholderColor_ = color; }
    /// In characters; 0 for no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }
    const TextStyle& getTextStyle() const { return style_; }
    void setTextStyle(const TextStyle& style) { style_ = style; }
    void setEventListener(std::function<void(FieldEvent)> listener) { eventListener_ = std::move(listener); }

    // What the keyboard does to the field that has it.
    void insertText(std::string_view text);
    void deleteBackward();
    /// The syllables that the input method has not yet turned into characters.
    void setComposition(std::string_view text) { composition_ = text; }
    bool isComposing() const { return !composition_.empty(); }

private:
    friend class Input;
    void setFocused(bool focused);
    void report(FieldEvent event);
    void onTouch(const Touch& touch) override;
    void draw(Canvas& canvas, const Brush& brush) override;

    std::string text_;
    std::string composition_;
    std::string placeholder_;
    Color placeholderColor_{128, 128, 128};
    TextStyle style_;
    TextBlock shown_;
    int maxLength_ = 0;
    bool showsCaret_ = false;
    std::function<void(FieldEvent)> eventListener_;
};

}  // namespace engine
