#include "framework/Ui.h"

#include "engine/base/Log.h"

Scene* runningScene() {
    return Director::get().getRunningScene();
}

Node* seekNodeByName(Node* root, std::string_view name) {
    return root ? root->findByName(name) : nullptr;
}

Node* seekNodeByTag(Node* root, int tag) {
    return root ? root->findByTag(tag) : nullptr;
}

void detail::reportMissingWidget(const Node* root, std::string_view name, NodePtr standIn) {
    static std::vector<NodePtr> standIns;
    standIns.push_back(std::move(standIn));
    while (root && !root->getLayoutInfo()) root = root->getParent();
    // The climb ended at the nearest ancestor that knows its layout file, or at null when none
    // does.
    engine::reportResourceFault(root ? root->getLayoutInfo()->file : "a screen's layout",
                                std::string("no widget of the wanted kind is named ").append(name));
}

void setText(SearchRoot root, std::string_view name, std::string_view text) {
    Node* node = seekNodeByName(root, name);
    if (auto* digits = dynamic_cast<TextAtlas*>(node)) return digits->setString(text);
    if (auto* field = dynamic_cast<TextField*>(node)) return field->setString(text);
    if (auto* button = dynamic_cast<Button*>(node)) return button->setTitleText(text);
    // The search includes its root, so starting at the found node matches it at once. Without one,
    // the search from `root` fails again and reports the fault.
    widget<Text>(node ? node : static_cast<Node*>(root), name)->setString(text);
}

void setText(SearchRoot root, std::string_view name, int number) {
    setText(root, name, std::to_string(number));
}

void setPicture(SearchRoot root, std::string_view name, std::string_view file) {
    Node* node = seekNodeByName(root, name);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) return sprite->loadTexture(file);
    widget<ImageView>(node ? node : static_cast<Node*>(root), name)->loadTexture(file);
}

void setShown(SearchRoot root, std::string_view name, bool shown) {
    widget(root, name)->setVisible(shown);
}

void GrayNode(Node* node, bool grey) {
    if (node) node->setGrey(grey);
}
