/*
 * Cuts sheets into named frames and keeps two stores for the whole program: frames grouped by list
 * file, and animations by name. `readSheet` lets its faults through to the caller, while the cache
 * reports them itself. `act::animate` uses neither store; it plays the pictures it is handed.
 */
#include "engine/anim/FrameAnimation.h"

#include <filesystem>
#include <map>

#include "engine/layout/Xml.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Grouped by list file so that one sheet can be removed whole. When two sheets share a frame name,
// the one whose path sorts first is found.
std::map<std::string, StringMap<SpriteFrame>> sheets;
StringMap<FrameAnimation> animations;

}  // namespace

StringMap<SpriteFrame> readSheet(std::string_view sheetFile, std::string_view listFile) {
    const pugi::xml_document list = xml::load(listFile);
    const Picture sheet(sheetFile);
    StringMap<SpriteFrame> frames;
    for (const pugi::xml_node frame : list.document_element().children("frame")) {
        const std::vector<float> rect = xml::toNumbers(xml::text(frame, "rect"), {4});
        const Size size{rect[2], rect[3]};
        const Vec2 pivot = frame.attribute("pivot") ? xml::toPair(xml::text(frame, "pivot")) : size.center();
        // The file measures a pivot from the top, SpriteFrame from the bottom: in a frame 40 high,
        // a y of 10 becomes 30. Of two frames with one name the first is kept.
        frames.emplace(xml::text(frame, "name"),
                       SpriteFrame{sheet.cut({{rect[0], rect[1]}, size}), {pivot.x, size.height - pivot.y}});
    }
    return frames;
}

void SpriteFrameCache::add(std::string_view listFile) {
    const std::string sheetFile = std::filesystem::path(listFile).replace_extension(".png");
    sheets[std::string(listFile)] = xml::reportingFaults(listFile, [&] { return readSheet(sheetFile, listFile); });
}

void SpriteFrameCache::remove(std::string_view listFile) {
    sheets.erase(std::string(listFile));
}

Picture SpriteFrameCache::find(std::string_view name) {
    for (const auto& [file, frames] : sheets) {
        if (const auto frame = frames.find(name); frame != frames.end()) return frame->second.picture;
    }
    return {};
}

void SpriteFrameCache::clear() {
    sheets.clear();
}

void AnimationCache::add(std::string_view name, FrameAnimation animation) {
    animations[std::string(name)] = std::move(animation);
}

const FrameAnimation* AnimationCache::find(std::string_view name) {
    const auto found = animations.find(name);
    // Points into the store, so it must not be used after `clear`.
    return found == animations.end() ? nullptr : &found->second;
}

void AnimationCache::clear() {
    animations.clear();
}

Action act::animate(FrameAnimation animation) {
    return tween(animation.duration, [frames = std::move(animation.frames)](Node& node, float progress) {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        const auto index = static_cast<std::size_t>(progress * static_cast<float>(frames.size()));
        // At progress 1 the index equals the frame count and is held to the last frame: with four
        // frames, 0.5 shows index 2 and 1 shows index 3. The empty test must come first, as size()
        // - 1 would wrap around.
        if (sprite && !frames.empty()) sprite->setPicture(frames[std::min(index, frames.size() - 1)]);
    });
}

}  // namespace engine
