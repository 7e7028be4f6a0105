// Sprite sheets, and animations that show their frames one after another.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/StringMap.h"
#include "engine/render/Picture.h"
#include "engine/scene/Action.h"

namespace engine {

struct SpriteFrame {
    Picture picture;
    Vec2 pivot;  ///< From the frame's bottom left corner.
};

/// The frames that a list names in a sheet. Throws xml::Fault.
StringMap<SpriteFrame> readSheet(std::string_view sheetFile, std::string_view listFile);

/// The frames of the loaded sheets, by name.
namespace SpriteFrameCache {

/// Loads a list and the sheet of the same name beside it.
void add(std::string_view listFile);
void remove(std::string_view listFile);
/// An empty picture when no loaded sheet has the frame.
Picture find(std::string_view name);
void clear();

}  // namespace SpriteFrameCache

struct FrameAnimation {
    std::vector<Picture> frames;
    float duration = 0;
};

/// Frame animations kept under names.
namespace AnimationCache {

void add(std::string_view name, FrameAnimation animation);
/// Null for an unknown name.
const FrameAnimation* find(std::string_view name);
void clear();

}  // namespace AnimationCache

namespace act {

/// Shows the frames once on a Sprite.
Action animate(FrameAnimation animation);

}  // namespace act
}  // namespace engine
