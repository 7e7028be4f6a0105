/*
 * Compiles a tree of elements into a tree of blueprints once, and replays it for each instance
 * wanted. Attributes become steps, child elements become child blueprints, and clips go into the
 * layout info instead of among the children. When building, a node's steps run before its children
 * are built, because the children's lengths are measured against its finished size.
 */
#include "engine/layout/Blueprint.h"

#include <algorithm>

#include "engine/layout/Kinds.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// A clip has a name as well but is no node, so a track cannot name one.
bool hasNodeNamed(const Element& element, std::string_view name) {
    if (element.kind == "clip") return false;
    return element.get("name") == name ||
           std::any_of(element.children.begin(), element.children.end(),
                       [name](const Element& child) { return hasNodeNamed(child, name); });
}

Clip compileClip(const Element& element, const Element& owner) {
    Clip clip{std::string(element.get("name")), xml::toNumber(element.get("duration")),
              xml::toBool(element.get("auto", "false"))};
    for (const Element& track : element.children) {
        if (track.kind != "track") xml::fail("a clip holds only tracks, not", track.kind);
        // The owner itself counts, as does any node below it. A misspelt name thus fails at
        // compile time.
        if (!hasNodeNamed(owner, track.get("node"))) xml::fail("a track moves the unknown node", track.get("node"));
        clip.tracks.emplace_back(track.get("node"), Track(track.get("property"), track.get("keys")));
    }
    return clip;
}

Blueprint compileElement(const Element& element, std::string_view file, const Theme& theme) {
    Blueprint blueprint = compileAttributes(element, theme);
    LayoutInfo info{std::string(file)};
    for (const Element& child : element.children) {
        if (child.kind == "clip") {
            info.clips.push_back(compileClip(child, element));
        } else {
            blueprint.children.push_back(compileElement(child, file, theme));
        }
    }
    if (!info.clips.empty()) blueprint.info = std::make_shared<LayoutInfo>(std::move(info));
    return blueprint;
}

}  // namespace

Blueprint Blueprint::compile(const Element& root, std::string_view file, const Theme& theme) {
    Blueprint blueprint = compileElement(root, file, theme);
    // The root gets its info even without clips, so that its node is told which file it came from.
    if (!blueprint.info) blueprint.info = std::make_shared<LayoutInfo>(LayoutInfo{std::string(file)});
    return blueprint;
}

NodePtr Blueprint::build(Size parentSize) const {
    NodePtr node = make();
    for (const Step& step : steps) step(*node, parentSize);
    if (!children.empty()) {
        // What a scroll view holds is measured against its inner container, which may be larger
        // than the view.
        const auto* view = dynamic_cast<const ScrollView*>(node.get());
        const Size size = view ? view->getInnerContainerSize() : node->getContentSize();
        for (const Blueprint& child : children) node->addChild(child.build(size));
    }
    if (info) {
        node->setLayoutInfo(info);
        // Comes last, when the children that the clips may move have been added.
        playAmbientClips(*node);
    }
    return node;
}

}  // namespace engine
