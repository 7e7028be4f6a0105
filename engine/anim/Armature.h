// A jointed figure that plays named movements and tells of what happens in them.
#pragma once

#include "engine/anim/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

enum class MovementEvent {
    Start,         ///< Sent from within `play`.
    Complete,      ///< A movement that does not loop has ended. One that was replaced sends none.
    LoopComplete,  ///< A looping movement has finished a pass.
};

/// An armature or a movement that is missing shows nothing new but still completes shortly, so whoever waits for it
/// goes on. Movements are not actions: `stopAllActions` leaves them playing.
class Armature : public Node {
public:
    using FrameListener = std::function<void(const std::string& event)>;
    using MovementListener = std::function<void(MovementEvent, const std::string& movement)>;

    /// The armature of that name in the ArmatureStore.
    explicit Armature(std::string_view name = {});

    void setData(std::shared_ptr<const ArmatureData> data);
    int getMovementCount() const { return data_ ? static_cast<int>(data_->movements.size()) : 0; }
    const std::string& getCurrentMovement() const { return movementName_; }

    /// Starts the movement from its beginning, looping and blending as its data says.
    void play(std::string_view movement);
    void setFrameListener(FrameListener listener) { frameListener_ = std::move(listener); }
    void setMovementListener(MovementListener listener) { movementListener_ = std::move(listener); }

private:
    void update(float seconds) override;
    void draw(Canvas& canvas, const Brush& brush) override;
    void report(MovementEvent event);
    std::vector<BonePose> currentPose() const;

    std::shared_ptr<const ArmatureData> data_;
    const Movement* movement_ = nullptr;
    std::string movementName_;
    int playCount_ = 0;  ///< Tells, after a listener has run, whether it started another movement.
    float time_ = 0;
    float sinceStart_ = 0;
    std::size_t nextEvent_ = 0;
    std::vector<BonePose> blendFrom_;
    FrameListener frameListener_;
    MovementListener movementListener_;
};

}  // namespace engine
