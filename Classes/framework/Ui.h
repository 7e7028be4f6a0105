// What nearly every screen needs: the engine's widgets and actions under their plain names, and finding them by name.
#pragma once

#include <string_view>

#include "engine/base/Format.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace act = engine::act;
using engine::Action, engine::Ease, engine::Playback, engine::Touch, engine::TouchPhase;
using engine::Button, engine::CheckBox, engine::ImageView, engine::Layout, engine::LoadingBar, engine::Widget;
using engine::Color, engine::Rect, engine::Size, engine::Vec2;
using engine::create, engine::format, engine::loadLayout, engine::playClip, engine::themeColor;
using engine::Director, engine::Layer, engine::Node, engine::NodePtr, engine::NodeRef, engine::Scene, engine::Sprite;
using engine::ListView, engine::PageView, engine::ScrollView, engine::Text, engine::TextAtlas, engine::TextField;

/// The area that every screen is designed for, stretched over the window.
inline constexpr Size DesignSize{1048, 640};

namespace font {
inline constexpr char Plain[] = "font/CUHEISJ.TTF";
inline constexpr char Display[] = "font/jdls.TTF";
}  // namespace font

Scene* runningScene();

/// The first match in pre-order, the root included; null for a null root or when there is none.
Node* seekNodeByName(Node* root, std::string_view name);
Node* seekNodeByTag(Node* root, int tag);

/// Where a lookup by name starts: a plain pointer, or a layout that has just been loaded.
class SearchRoot {
public:
    SearchRoot(Node* node) : node_(node) {}  // NOLINT(google-explicit-constructor)
    template <typename T>
    SearchRoot(const std::shared_ptr<T>& node) : node_(node.get()) {}  // NOLINT(google-explicit-constructor)
    operator Node*() const { return node_; }                           // NOLINT(google-explicit-constructor)

private:
    Node* node_;
};

namespace detail {
/// Reports the fault, and keeps the stand-in for as long as the program runs.
void reportMissingWidget(const Node* root, std::string_view name, NodePtr standIn);
}  // namespace detail

/// A widget that the layout must have. When it is missing or of another class, that is a resource fault, and the result
/// is a stand-in that shows nowhere: never null, so the game goes on.
template <typename T = Node>
T* widget(SearchRoot root, std::string_view name) {
    if (T* found = dynamic_cast<T*>(seekNodeByName(root, name))) return found;
    const std::shared_ptr<T> standIn = create<T>();
    detail::reportMissingWidget(root, name, standIn);
    return standIn.get();
}

/// Writes into the text, the atlas digits, the text field or the button title of that name.
void setText(SearchRoot root, std::string_view name, std::string_view text);
void setText(SearchRoot root, std::string_view name, int number);
/// Shows a picture in the image, the button or the sprite of that name.
void setPicture(SearchRoot root, std::string_view name, std::string_view file);
void setShown(SearchRoot root, std::string_view name, bool shown);

/// Draws the node alone, not its children, in grey or in colour again. A null node is ignored.
void GrayNode(Node* node, bool grey);
