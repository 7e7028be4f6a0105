// A unit's marker on the action bar (xingdongtiao, XDT).
#pragma once

#include "battle/Side.h"
#include "engine/scene/Sprite.h"

class BBRole;

/// A small portrait that slides along the bar at the unit's speed. The unit whose marker is furthest past the end acts.
class RoleMoveHead : public engine::Sprite {
public:
    static constexpr float BarLength = 555;

    explicit RoleMoveHead(const BBRole& unit);

    /// Back to the start of the bar.
    void reshInit();
    /// Advances by an eightieth of the speed and returns the whole distance so far. That goes on growing past the end,
    /// where the picture stops.
    int move(double speed);
    /// Pushes the marker on by a percentage of the bar.
    void addXDT(float percent);
    bool getCouldAtt() const { return distance_ >= BarLength; }
    /// Swells at the end of the bar, as its unit acts.
    void doAtt();

private:
    void followDistance();

    Side side_;
    float distance_ = 0;
};
