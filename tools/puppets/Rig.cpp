/*
 * Reads a rig's bones and movements and works out where the bones are at a given time. The
 * constructor reads the bones, adds the style's stance, and only then reads the movements, whose
 * keys are stored with the stance worked in. From these keys poseAt() interpolates each channel
 * and adds the swing of loose things. Its result is relative to the parents, so flattened() has to
 * follow before anything is placed on a page.
 */
#include "tools/puppets/Rig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assets::puppets {
namespace {

constexpr double Pi = std::numbers::pi;
/// How far loose things lag behind the body, in seconds, and how far they trail at most, in degrees.
constexpr double Lag = 0.12;
constexpr double WidestTrail = 24;

double numberOr(const Look& look, pugi::xml_attribute attribute, double fallback) {
    return attribute ? toNumber(look.fillIn(attribute.value())) : fallback;
}

// Maps the share of time passed between two keys to the share of the way. Halfway, an ease of 2
// gives 0.25, -2 gives 0.75 and 0 gives 0.5.
double eased(double share, double ease) {
    if (ease > 0) return std::pow(share, ease);
    if (ease < 0) return 1 - std::pow(1 - share, -ease);
    return (1 - std::cos(Pi * share)) / 2;
}

// Needs keys in order of time, the first no later than `time`; readMovement() sees to a key at 0.
// After the last key its value holds. The ease is that of the key being approached: from 10 at 0 s
// to 30 at 1 s with ease 2, the value at 0.5 s is 15. Two keys at the same time make a jump, not a
// division by zero, because `next` is strictly later.
double valueAt(const std::vector<Movement::Key>& keys, double time) {
    const auto next = std::find_if(keys.begin(), keys.end(), [&](const Movement::Key& key) { return key.time > time; });
    if (next == keys.end()) return keys.back().value;
    const Movement::Key& last = *(next - 1);
    return std::lerp(last.value, next->value, eased((time - last.time) / (next->time - last.time), next->ease));
}

template <typename Named>
size_t indexOf(const std::vector<Named>& list, std::string_view name) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Named& each) { return each.name == name; });
    if (found == list.end()) throw std::runtime_error("the rig has no " + std::string(name));
    return found - list.begin();
}

}  // namespace

Rig::Rig(const Workshop& workshop, const Look& look, std::string_view id) {
    const pugi::xml_node rig = workshop.element(look.fillIn(id));
    size_ = numberOr(look, rig.attribute("size"), 1);
    backlit_ = rig.attribute("backlit").as_bool();
    for (const pugi::xml_node bone : rig.children("bone")) readBone(bone, look);

    pugi::xml_node style;
    if (rig.attribute("style")) style = workshop.element(look.fillIn(rig.attribute("style").value()));
    // Without a style the node is null and this loop does nothing. The stance has to be complete
    // before readMovement() works it into the keys.
    for (const pugi::xml_attribute attribute : style.child("stance").attributes()) {
        const auto [bone, channel] = boneAndChannel(attribute.name());
        bones_[bone].stance[channel] += toNumber(attribute.value());
    }
    // A lookup by name takes the first match, so a rig's own movement wins over one of the same
    // name in the style.
    for (const pugi::xml_node owner : {rig, style}) {
        for (const pugi::xml_node movement : owner.children("movement")) readMovement(movement);
    }
}

size_t Rig::boneIndex(std::string_view name) const {
    return indexOf(bones_, name);
}

const Movement& Rig::movement(std::string_view name) const {
    return movements_[indexOf(movements_, name)];
}

void Rig::readBone(pugi::xml_node node, const Look& look) {
    const auto number = [&](const char* name, double fallback) {
        return numberOr(look, node.attribute(name), fallback);
    };
    const std::vector<double> at = numbersOf(look.fillIn(node.attribute("at").as_string("0,0")));
    Bone bone{.name = node.attribute("name").value(),
              .parts = node.attribute("parts").value(),
              .size = number("size", 1),
              .girth = number("girth", 1),
              .z = node.attribute("z").as_int(),
              .stance = {at.at(0), at.at(1), number("rotation", 0), 1, number("opacity", 1)},
              .follow = number("follow", 1),
              .sway = number("sway", 0),
              .drag = number("drag", 0)};
    // Only bones read so far can be found, so a parent has to be listed before its children.
    // keyedPose() and flattened() rely on this order to finish in one pass.
    if (node.attribute("parent")) bone.parent = boneIndex(node.attribute("parent").value());
    bones_.push_back(std::move(bone));
}

void Rig::readMovement(pugi::xml_node node) {
    Movement movement{.name = node.attribute("name").value(),
                      .duration = node.attribute("duration").as_double(),
                      .loops = node.attribute("loop").as_bool(),
                      .swings = node.attribute("swing").as_bool(true)};
    movement.keys.resize(bones_.size());
    for (const pugi::xml_node pose : node.children()) {
        const std::string_view kind = pose.name();
        const double time = pose.attribute("time").as_double();
        if (kind == "event") {
            movement.events.push_back({time, pose.attribute("name").value()});
            continue;
        }
        for (const pugi::xml_attribute attribute : pose.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "time" || name == "ease") continue;
            const auto [bone, channel] = boneAndChannel(name);
            // Positions are always offsets from the stance. The other channels are absolute except
            // in a `shift`: with a stance of 10 degrees, 30 means 40 in a shift and 30 elsewhere.
            const bool fromStance = kind == "shift" || channel == X || channel == Y;
            const double value = toNumber(attribute.value()) + (fromStance ? bones_[bone].stance[channel] : 0);
            movement.keys[bone][channel].push_back({time, value, pose.attribute("ease").as_double()});
        }
    }

    // Whatever is not said otherwise starts in the stance and returns to it.
    const bool returns = !node.attribute("stay").as_bool();
    for (size_t bone = 0; bone < bones_.size(); ++bone) {
        for (size_t channel = 0; channel < ChannelCount; ++channel) {
            std::vector<Movement::Key>& keys = movement.keys[bone][channel];
            const double stance = bones_[bone].stance[channel];
            if (keys.empty() || keys.front().time > 0) keys.insert(keys.begin(), {0, stance});
            if (returns && keys.back().time < movement.duration) keys.push_back({movement.duration, stance});
        }
    }
    movements_.push_back(std::move(movement));
}

/// Reads `hip.x`; a bone's name alone means its rotation.
std::pair<size_t, size_t> Rig::boneAndChannel(std::string_view name) const {
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return {boneIndex(name), Rotation};
    const auto* const channel = std::find(ChannelNames.begin(), ChannelNames.end(), name.substr(dot + 1));
    if (channel == ChannelNames.end()) throw std::runtime_error("cannot move " + std::string(name));
    return {boneIndex(name.substr(0, dot)), channel - ChannelNames.begin()};
}

Pose Rig::keyedPose(const Movement& movement, double time) const {
    Pose pose(bones_.size());
    std::vector<double> angles(bones_.size());
    for (size_t at = 0; at < bones_.size(); ++at) {
        for (size_t channel = 0; channel < ChannelCount; ++channel) {
            pose[at][channel] = valueAt(movement.keys[at][channel], time);
        }
        const std::optional<size_t> parent = bones_[at].parent;
        const double parentAngle = parent ? angles[*parent] : 0;
        // With the parent at 40 degrees, a bone keyed at 10 with follow 0 gets -30 here and so
        // ends at 10; with follow 1 it ends at 50.
        pose[at][Rotation] -= (1 - bones_[at].follow) * parentAngle;
        angles[at] = parentAngle + pose[at][Rotation];
        // The parents' opacity is worked in here, so flattened() must not multiply it again.
        if (parent) pose[at][Opacity] *= pose[*parent][Opacity];
    }
    return pose;
}

Pose Rig::poseAt(const Movement& movement, double time) const {
    Pose pose = keyedPose(movement, time);
    if (!movement.swings) return pose;

    // A loop wraps into its previous round: at 0.05 s of a loop of 1 s, the earlier moment is 0.93
    // s. Any other movement is compared with its start.
    const double earlier = time >= Lag ? time - Lag : movement.loops ? time - Lag + movement.duration : 0;
    const Pose now = flattened(pose);
    const Pose before = flattened(keyedPose(movement, earlier));
    for (size_t at = 0; at < bones_.size(); ++at) {
        const double trail = bones_[at].drag * (now[at][X] - before[at][X]);
        // The index puts neighbouring bones out of step with each other.
        const double phase = 2 * Pi * time / movement.duration + 0.9 * static_cast<double>(at);
        // The tanh keeps the trail within bounds: 10 degrees become about 9.5, and 100 end just
        // under 24. The sway runs through one cycle per duration, so that a loop joins up; the
        // duration must not be 0.
        pose[at][Rotation] += WidestTrail * std::tanh(trail / WidestTrail) + bones_[at].sway * std::sin(phase);
    }
    return pose;
}

// Takes a pose relative to the parents; a second pass would move the bones again. A child at (0,
// 5) of a parent at (10, 20), turned by 90 degrees and scaled by 2, lands at (0, 20).
Pose Rig::flattened(Pose pose) const {
    for (size_t at = 0; at < bones_.size(); ++at) {
        if (!bones_[at].parent) continue;
        const Placement& parent = pose[*bones_[at].parent];
        const double cos = std::cos(parent[Rotation] * Pi / 180) * parent[Scale];
        const double sin = std::sin(parent[Rotation] * Pi / 180) * parent[Scale];
        const Placement own = pose[at];
        pose[at] = {parent[X] + own[X] * cos - own[Y] * sin, parent[Y] + own[X] * sin + own[Y] * cos,
                    parent[Rotation] + own[Rotation], parent[Scale] * own[Scale], own[Opacity]};
    }
    return pose;
}

}  // namespace assets::puppets
