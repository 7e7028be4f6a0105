/*
 * Builds a message dialog whose buttons are set up by chained calls after `init` has found them.
 * Text and handlers arrive through the setters, and the order in which the first two buttons are
 * set decides where they stand. A handler given to a setter is wrapped so that the dialog closes
 * after it has run.
 */
#include "framework/ToastLayer.h"

#include <utility>

#include "framework/Clicks.h"

bool ToastLayer::init() {
    Node* layout = addChild(loadLayout("Toast/Toast_0.csb"));
    toastSize_ = widget(layout, "Image_1")->getContentSize();
    setLocalZOrder(9999);
    setContentSize(DesignSize);

    sure_ = widget<Button>(layout, "Button_2");
    cancel_ = widget<Button>(layout, "Button_3");
    close_ = widget<Button>(layout, "Button_1");
    for (Button* button : {sure_, cancel_, close_}) onClick(button, [this] { callBack0(); });
    cancel_->setVisible(false);
    close_->setVisible(false);
    // The back key answers as the close button, or else the cancel button, or else the only one there is.
    cancel_->setBackButton(true);
    sure_->setBackButton(true);
    // Both start in the middle, which is where a button stands that stays alone.
    for (Button* button : {sure_, cancel_}) button->setPositionX(toastSize_.width / 2);
    return true;
}

ToastLayer* ToastLayer::setSay(std::string_view text) {
    setText(this, "Text_1", text);
    return this;
}

ToastLayer* ToastLayer::setSure(std::string_view caption, Handler handler) {
    setChoice(sure_, cancel_, caption, std::move(handler));
    return this;
}

ToastLayer* ToastLayer::setCancel(std::string_view caption, Handler handler) {
    cancel_->setVisible(true);
    // With a cancel button present, the back key must no longer confirm. This holds whichever of
    // the two is set first.
    sure_->setBackButton(false);
    setChoice(cancel_, sure_, caption, std::move(handler));
    return this;
}

ToastLayer* ToastLayer::setClose(std::string_view caption, Handler handler) {
    // This button carries its caption as its own title and takes no part in the left and right
    // placing.
    close_->setTitleText(caption);
    wire(close_, std::move(handler));
    return showClose();
}

ToastLayer* ToastLayer::showClose() {
    close_->setVisible(true);
    return this;
}

ToastLayer* ToastLayer::hideBack() {
    setVisible(false);
    return this;
}

void ToastLayer::setChoice(Button* button, Button* other, std::string_view caption, Handler handler) {
    setText(button, "Text_1_0", caption);
    wire(button, std::move(handler));
    // The first call leaves its button in the middle. The second moves both: at a width of 400,
    // the earlier one to 100 and its own to 300.
    if (std::exchange(firstButtonPending_, false)) return;
    other->setPositionX(toastSize_.width * 0.25f);
    button->setPositionX(toastSize_.width * 0.75f);
}

void ToastLayer::wire(Button* button, Handler handler) {
    onClick(button, [this, handler = std::move(handler)] {
        // Calling an empty std::function would throw, and a button without a handler just closes
        // the dialog.
        if (handler) handler();
        closePopup(this);
    });
}

/// What a button does that nobody has set.
void ToastLayer::callBack0() {
    closePopup(hideBack());
}

ToastLayer* showDialog(std::string_view text, Node* parent, int layer) {
    return popIn(create<ToastLayer>(), parent, layer)->setSay(text);
}

void showToast(std::string_view text, std::function<void()> done) {
    showDialog(text)->setSure("确定", std::move(done));
}
