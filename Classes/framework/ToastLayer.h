// The one modal dialog: a message with up to three buttons.
#pragma once

#include <functional>

#include "framework/Popup.h"

/// Each button runs its handler and then dismisses the dialog. Of two buttons, the one set second stands on the right.
///
///     showDialog("确定要退出游戏吗")->setCancel("取消")->setSure("确定", quit);
class ToastLayer : public Node {
public:
    using Handler = std::function<void()>;

    ToastLayer* setSay(std::string_view text);
    ToastLayer* setSure(std::string_view caption, Handler handler = {});
    ToastLayer* setCancel(std::string_view caption, Handler handler = {});
    ToastLayer* setClose(std::string_view caption, Handler handler = {});
    ToastLayer* showClose();
    ToastLayer* hideBack();

private:
    bool init() override;
    void wire(Button* button, Handler handler);
    void setChoice(Button* button, Button* other, std::string_view caption, Handler handler);
    void callBack0();

    Button* sure_ = nullptr;
    Button* cancel_ = nullptr;
    Button* close_ = nullptr;
    Size toastSize_;
    bool firstButtonPending_ = true;
};

/// Pops in a dialog with this text. A handler that captures an overlay needs that overlay as `parent`, so that the
/// dialog cannot outlive it.
ToastLayer* showDialog(std::string_view text, Node* parent = nullptr, int layer = PopupLayer);

/// A notice with the one button "确定".
void showToast(std::string_view text, std::function<void()> done = {});
