/*
 * Plays named movements on a tree of bones and draws them. play() chooses a movement, resets the
 * clock and schedules update(), which advances the clock, reports events and ends or restarts the
 * movement. draw() works out the pose from that clock each time. Listeners may call play() or
 * setData() during an update, so playCount_ tells update() whether the movement it began with is
 * still current.
 */
#include "engine/anim/Armature.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Stands in when there is no data or no movement of that name, so that movement_ is set after
// play() and the listener still hears of a start.
const Movement MissingMovement{.duration = 0.3f};

// Position, rotation and scale build on the rest pose, so a rest scale of 2 under a track value of
// 1.5 gives 3. Opacity and visibility replace it.
void applyTrack(BonePose& pose, Property property, float value) {
    switch (property) {
        case Property::X: pose.position.x += value; break;
        case Property::Y: pose.position.y += value; break;
        case Property::Scale: pose.scale = pose.scale * value; break;
        case Property::ScaleX: pose.scale.x *= value; break;
        case Property::ScaleY: pose.scale.y *= value; break;
        case Property::Rotation: pose.rotation += value; break;
        case Property::Opacity: pose.opacity = value; break;
        case Property::Visible: pose.visible = value != 0; break;
    }
}

// From 350 to 10 degrees the turn is 20, not -340: share 0 gives -10, which is the same angle as
// 350, and share 1 gives 10. Visibility does not blend and follows the new pose at once.
BonePose blended(const BonePose& from, const BonePose& to, float share) {
    // The short way round: a movement may have ended on a whole turn.
    const float turn = std::remainder(to.rotation - from.rotation, 360.f);
    return {from.position + (to.position - from.position) * share, to.rotation - turn * (1 - share),
            from.scale + (to.scale - from.scale) * share, std::lerp(from.opacity, to.opacity, share), to.visible};
}

}  // namespace

Armature::Armature(std::string_view name) : data_(ArmatureStore::find(name)) {}

void Armature::setData(std::shared_ptr<const ArmatureData> data) {
    unscheduleUpdate();
    ++playCount_;
    // Points into the old data, so it must not outlast it. The blend poses go too, as they are
    // matched to the old bones by index.
    movement_ = nullptr;
    blendFrom_.clear();
    data_ = std::move(data);
}

void Armature::play(std::string_view movement) {
    const Movement* next = &MissingMovement;
    if (data_) {
        const auto found = std::find_if(data_->movements.begin(), data_->movements.end(),
                                        [movement](const Movement& candidate) { return candidate.name == movement; });
        if (found != data_->movements.end()) next = &*found;
    }
    // Must come before movement_ and the clock change, since currentPose() reads both. A blend
    // still under way is included, so an interrupted one goes on without a jump.
    blendFrom_ = movement_ && next->blendSeconds > 0 ? currentPose() : std::vector<BonePose>();
    movement_ = next;
    movementName_ = movement;
    time_ = sinceStart_ = 0;
    nextEvent_ = 0;
    ++playCount_;
    scheduleUpdate();
    // Comes last, as the listener may call play() again and needs the state complete.
    report(MovementEvent::Start);
}

void Armature::update(float seconds) {
    time_ += seconds;
    sinceStart_ += seconds;
    const int playing = playCount_;
    // At the end all events still due are reported, even those timed past the duration.
    const bool atEnd = time_ + TimeTolerance >= movement_->duration;
    while (nextEvent_ < movement_->events.size() &&
           (atEnd || movement_->events[nextEvent_].time <= time_ + TimeTolerance)) {
        // Name and listener are copied because the call may replace the listener or release the
        // data that holds the name.
        const std::string event = movement_->events[nextEvent_++].name;
        if (const FrameListener listener = frameListener_) listener(event);
        if (playCount_ != playing || !isRunning()) return;
    }
    if (!atEnd) return;
    if (movement_->loops) {
        // Carries the overshoot into the next round: 1.04 s into a movement of 1 s gives 0.04. The
        // lower bound covers an end reached early through the tolerance.
        time_ = std::clamp(time_ - movement_->duration, 0.f, seconds);
        nextEvent_ = 0;
        report(MovementEvent::LoopComplete);
    } else {
        // Rests on the last instant, so later draws keep the final pose. Dropping the blend
        // matters when the movement is shorter than its blend, and unscheduling before the report
        // lets a listener's play() stay scheduled.
        time_ = movement_->duration;
        blendFrom_.clear();
        unscheduleUpdate();
        report(MovementEvent::Complete);
    }
}

void Armature::report(MovementEvent event) {
    if (const MovementListener listener = movementListener_) listener(event, std::string(movementName_));
}

std::vector<BonePose> Armature::currentPose() const {
    std::vector<BonePose> pose;
    if (!data_) return pose;
    pose.reserve(data_->bones.size());
    for (const Bone& bone : data_->bones) pose.push_back(bone.rest);
    if (!movement_) return pose;
    for (const auto& [bone, track] : movement_->tracks)
        applyTrack(pose[bone], track.getProperty(), track.valueAt(time_));
    // Measured by sinceStart_, because time_ falls back with each loop and would start the blend
    // again.
    if (!blendFrom_.empty() && sinceStart_ < movement_->blendSeconds) {
        const float share = applyEase(Ease::SineInOut, sinceStart_ / movement_->blendSeconds);
        for (std::size_t i = 0; i < pose.size(); ++i) pose[i] = blended(blendFrom_[i], pose[i], share);
    }
    return pose;
}

void Armature::draw(Canvas& canvas, const Brush& brush) {
    if (!data_) return;
    const std::vector<BonePose> pose = currentPose();
    std::vector<Transform> placed(pose.size());
    // Parents must stand before their children in the list, as placed[parent] is read right away.
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const int parent = data_->bones[i].parent;
        placed[i] = (parent < 0 ? brush.transform : placed[parent]) *
                    Transform::place(pose[i].position, pose[i].rotation, pose[i].scale);
    }
    // A looping movement, such as standing and breathing or walking along, is ambient motion.
    const bool ambient = movement_ && movement_->loops;
    canvas.notePlacement(brush);
    if (ambient) canvas.beginAmbient();
    for (const int i : data_->drawOrder) {
        const Bone& bone = data_->bones[i];
        if (!pose[i].visible) continue;
        // Clamped before the cast, since a value beyond 255 does not fit the byte. The fade
        // applies to this bone alone; children inherit only the transform.
        const Color fade{255, 255, 255, static_cast<std::uint8_t>(std::clamp(pose[i].opacity, 0.f, 255.f))};
        bone.frame.picture.draw(canvas, {placed[i], brush.tint * fade, bone.blend, brush.grey},
                                {-bone.frame.pivot, bone.frame.picture.getSize()});
    }
    if (ambient) canvas.endAmbient();
}

}  // namespace engine
