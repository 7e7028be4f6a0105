// The joints of a puppet or an effect, and where they are at any moment of a movement. As in SVG, y points down.
#pragma once

#include <pugixml.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/puppets/Workshop.h"

namespace assets::puppets {

enum Channel : size_t { X, Y, Rotation, Scale, Opacity, ChannelCount };
constexpr std::array<const char*, ChannelCount> ChannelNames{"x", "y", "rotation", "scale", "opacity"};

/// Where a bone is. Opacity runs from 0 to 1.
using Placement = std::array<double, ChannelCount>;
/// A placement for each bone.
using Pose = std::vector<Placement>;

struct Bone {
    std::string name;
    std::optional<size_t> parent;
    /// The parts drawn on it, their size, and their width beyond that.
    std::string parts;
    double size = 1;
    double girth = 1;
    int z = 0;
    Placement stance{};
    /// The share of its parent's turn that it follows. With 0, its angles are measured from the vertical.
    double follow = 1;
    /// For cloth, hair and plumes: degrees of idle swing, and degrees of trailing for each unit just travelled.
    double sway = 0;
    double drag = 0;
};

struct Movement {
    struct Key {
        double time = 0;
        double value = 0;
        /// The exponent of the approach: above 1 it gathers speed, below -1 it loses speed, and 0 does both.
        double ease = 0;
    };
    struct Event {
        double time = 0;
        std::string name;
    };

    std::string name;
    double duration = 0;
    bool loops = false;
    /// Whether loose things swing.
    bool swings = true;
    std::vector<std::array<std::vector<Key>, ChannelCount>> keys;
    std::vector<Event> events;
};

class Rig {
public:
    /// Reads the rig of that id, and the style that it names: the stance and strikes that go with a kind of weapon.
    Rig(const Workshop& workshop, const Look& look, std::string_view id);

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Movement>& movements() const { return movements_; }
    /// The factor from the rig's units to the game's.
    double size() const { return size_; }
    bool isBacklit() const { return backlit_; }

    /// Both throw at an unknown name.
    size_t boneIndex(std::string_view name) const;
    const Movement& movement(std::string_view name) const;

    /// Each bone relative to its parent, but for opacity, which is as shown.
    Pose poseAt(const Movement& movement, double time) const;
    /// The same pose with each bone relative to the rig's origin.
    Pose flattened(Pose pose) const;

private:
    void readBone(pugi::xml_node node, const Look& look);
    void readMovement(pugi::xml_node node);
    std::pair<size_t, size_t> boneAndChannel(std::string_view name) const;
    Pose keyedPose(const Movement& movement, double time) const;

    std::vector<Bone> bones_;
    std::vector<Movement> movements_;
    double size_ = 1;
    bool backlit_ = false;
};

}  // namespace assets::puppets
