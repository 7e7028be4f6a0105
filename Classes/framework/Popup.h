// The entrance and exit that all popups share, and the floating messages and tooltips.
#pragma once

#include "framework/Ui.h"

/// The tag and z-order of popups, of the network's failure notice under them, and of messages over them.
inline constexpr int PopupLayer = 999;
inline constexpr int NetworkNoticeLayer = 998;
inline constexpr int MessageLayer = 1000;

/// Only the motion of the pop-in, for a node that its caller places and attaches.
void playPopIn(Node* node);

/// The pop-in: centres the popup in the window, adds it to `parent` (by default the running scene) under `layer` as tag
/// and z-order, and lets it swell into place. Returns it.
template <typename T>
T* popIn(const std::shared_ptr<T>& popup, Node* parent = nullptr, int layer = PopupLayer) {
    popup->setAnchorPoint({0.5f, 0.5f});
    popup->setPosition(DesignSize.center());
    popup->setTag(layer);
    popup->setVisible(true);
    playPopIn(popup.get());
    return (parent ? parent : runningScene())->addChild(popup, layer);
}

/// Shrinks the popup away and removes it. Its buttons do nothing from now on.
void closePopup(Node* popup);

/// A text that floats over the running scene for so many seconds. Returns its frame.
Node* showMessage(std::string_view text, float seconds);

/// The node in a tooltip's frame; and a text in one.
NodePtr getToast(const NodePtr& content);
NodePtr getTextToast(std::string_view text);

/// Pops a tooltip in on the running scene: above the node where there is room, else below, and within the window.
Node* showTipOver(const Node& target, std::string_view text);
