// Sparks, petals and smoke: many small pictures thrown from one place, as a particle file describes.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// The particles move with the node.
class ParticleSystem : public Node {
public:
    explicit ParticleSystem(std::string_view file = {});
    ~ParticleSystem() override;

    /// Starts anew with the emitter of that file.
    void load(std::string_view file);
    /// Removes the node once the emitter has stopped and the last particle has died.
    void setAutoRemoveOnFinish(bool remove) { removesItself_ = remove; }
    int getParticleCount() const;

private:
    struct Emitter;
    struct Particle;

    void update(float seconds) override;
    void draw(Canvas& canvas, const Brush& brush) override;

    std::unique_ptr<Emitter> emitter_;
    std::vector<Particle> particles_;
    float age_ = 0;
    float owed_ = 0;  ///< The fraction of a particle that is due but not yet emitted.
    bool removesItself_ = false;
};

}  // namespace engine
