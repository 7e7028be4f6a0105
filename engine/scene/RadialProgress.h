// A picture revealed like the sweep of a clock's hand, from twelve o'clock.
#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

class RadialProgress : public Sprite {
public:
    using Sprite::Sprite;

    float getPercentage() const { return percentage_; }
    void setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }
    /// Sweeps anticlockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

private:
    void draw(Canvas& canvas, const Brush& brush) override;

    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace engine
