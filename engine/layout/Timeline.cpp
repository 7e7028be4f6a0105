#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/Action.h"

namespace engine {
namespace {

constexpr int ClipTag = -1000;

/// A looped drift no faster than this, in design units a second, is kept on whole units: it then moves in only some
/// frames, and what does not move is not drawn again. At 30 steps a second that is at most one unit a step, which
/// on the soft mist and clouds that drift so slowly no one can see.
constexpr float SlowDrift = 30;

/// The fastest that the track moves, sampled once a frame over the clip.
float topSpeed(const Track& track, float duration) {
    float top = 0;
    float last = track.valueAt(0);
    for (int frame = 1; frame <= static_cast<int>(std::ceil(duration * 60)); ++frame) {
        const float value = track.valueAt(std::min(static_cast<float>(frame) / 60, duration));
        top = std::max(top, std::abs(value - last) * 60);
        last = value;
    }
    return top;
}

bool movesAlong(const Track& track) {
    return track.getProperty() == Property::X || track.getProperty() == Property::Y;
}

/// Whether a looped track moves its node slowly enough to keep it on whole units. A figure whose limbs move is drawn
/// again in every step anyway, and is left where its track puts it.
bool keepsOnWholeUnits(const Track& track, float duration, const Node& target) {
    return movesAlong(track) && !dynamic_cast<const Armature*>(&target) && topSpeed(track, duration) <= SlowDrift;
}

void setProperty(Node& node, Property property, float value) {
    switch (property) {
        case Property::X: return node.setPositionX(value);
        case Property::Y: return node.setPositionY(value);
        case Property::Scale: return node.setScale(value);
        case Property::ScaleX: return node.setScaleX(value);
        case Property::ScaleY: return node.setScaleY(value);
        case Property::Rotation: return node.setRotation(value);
        case Property::Opacity: return node.setOpacity(static_cast<int>(std::lround(value)));
        case Property::Visible: return node.setVisible(value != 0);
    }
}

/// A clip with its tracks tied to the nodes of one instance of its layout.
class BoundClip {
public:
    /// A clip that loops is ambient motion of the nodes that it moves.
    BoundClip(Node& root, const Clip& clip, bool loops) : info_(root.getLayoutInfo()), clip_(clip) {
        for (const auto& [nodeName, track] : clip.tracks) {
            Node* target = root.findByName(nodeName);
            targets_.emplace_back(target);
            if (loops && target) marks_.push_back(std::make_unique<AmbientMark>(*target));
            wholeUnits_.push_back(loops && target && keepsOnWholeUnits(track, clip.duration, *target));
        }
        // A node that moves fast one way and slowly the other would step along a staircase: it keeps to its course.
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const bool moves = movesAlong(clip.tracks[i].second);
            for (std::size_t j = 0; j < targets_.size() && moves && wholeUnits_[i]; ++j) {
                if (j != i && targets_[j].get() == targets_[i].get() && movesAlong(clip.tracks[j].second) &&
                    !wholeUnits_[j])
                    wholeUnits_[i] = false;
            }
        }
    }

    void pose(float progress) const {
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const Track& track = clip_.tracks[i].second;
            Node* node = targets_[i].get();
            const float value = track.valueAt(progress * clip_.duration);
            if (node) setProperty(*node, track.getProperty(), wholeUnits_[i] ? std::round(value) : value);
        }
    }

private:
    std::shared_ptr<const LayoutInfo> info_;  ///< Owns the clip.
    const Clip& clip_;
    std::vector<NodeRef<>> targets_;
    std::vector<std::unique_ptr<AmbientMark>> marks_;
    std::vector<bool> wholeUnits_;
};

/// Takes the clip's first pose and returns the action of one pass.
Action startPass(Node& root, const Clip& clip, bool loops) {
    const auto bound = std::make_shared<BoundClip>(root, clip, loops);
    bound->pose(0);
    return act::tween(clip.duration, [bound](Node&, float progress) { bound->pose(progress); });
}

const Clip* clipOf(const Node& node, std::string_view name) {
    if (!node.getLayoutInfo()) return nullptr;
    for (const Clip& clip : node.getLayoutInfo()->clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

Node* layoutBelow(Node& node, std::string_view clipName) {
    if (clipOf(node, clipName)) return &node;
    for (const NodePtr& child : node.getChildren()) {
        if (Node* found = layoutBelow(*child, clipName)) return found;
    }
    return nullptr;
}

}  // namespace

void playClip(Node& node, std::string_view name, Playback playback, std::function<void()> onLastFrame) {
    stopClip(node);
    Node* root = layoutBelow(node, name);
    for (Node* above = node.getParent(); above && !root; above = above->getParent()) {
        if (clipOf(*above, name)) root = above;
    }
    if (!root) {
        reportResourceFault(node.getLayoutInfo() ? node.getLayoutInfo()->file : node.getName(),
                            "no clip named " + std::string(name));
        node.runAction(act::call(std::move(onLastFrame)), ClipTag);
        return;
    }
    const bool loops = playback == Playback::Loop;
    const Action pass =
        act::sequence({startPass(*root, *clipOf(*root, name), loops), act::call(std::move(onLastFrame))});
    node.runAction(loops ? act::forever(pass) : pass, ClipTag);
}

void stopClip(Node& node) {
    node.stopActionByTag(ClipTag);
}

void playAmbientClips(Node& root) {
    for (const Clip& clip : root.getLayoutInfo()->clips) {
        if (clip.playsByItself) root.runAction(act::forever(startPass(root, clip, true)));
    }
}

}  // namespace engine
