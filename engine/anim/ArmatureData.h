// The bones and movements of a jointed figure, and the store that keeps them under the figure's name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/Track.h"

namespace engine {

/// A bone relative to its parent.
struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    float opacity = 255;
    bool visible = true;
};

struct Bone {
    std::string name;
    int parent = -1;  ///< Always an earlier bone.
    BonePose rest;
    SpriteFrame frame;
    Blend blend = Blend::Normal;
    float z = 0;
};

struct Movement {
    struct Event {
        float time;
        std::string name;
    };

    std::string name;
    float duration = 0;
    float blendSeconds = 0;
    bool loops = false;
    std::vector<std::pair<int, Track>> tracks;  ///< Each with the index of its bone.
    std::vector<Event> events;                  ///< By rising time.
};

struct ArmatureData {
    std::string name;
    std::vector<Bone> bones;
    std::vector<int> drawOrder;
    std::vector<Movement> movements;
};

/// Armatures share their data with the store, so it can be cleared while they live.
namespace ArmatureStore {

/// Reads an armature file once; returns its data, or null after a resource fault.
std::shared_ptr<const ArmatureData> add(std::string_view sheetFile, std::string_view listFile, std::string_view file);
/// The same for "<stem>.ExportJson" with "<stem>0.png" and "<stem>0.plist".
std::shared_ptr<const ArmatureData> add(std::string_view file);
std::shared_ptr<const ArmatureData> find(std::string_view name);
void clear();

}  // namespace ArmatureStore
}  // namespace engine
