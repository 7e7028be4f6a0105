// Where the design area stands in a window of another shape, so that a round icon stays round in any window.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// How a window shows the design area when their shapes differ.
enum class Framing {
    Stretch,    ///< Over the whole window in both directions, as a phone's screen is filled.
    KeepShape,  ///< As large as it fits, in the middle, with a band around it.
};

/// The design area's place in a window. Window units count from the window's top left corner, design units from the
/// design area's bottom left corner.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(Framing framing, Size design, Size window);

    /// The part of the window that shows the design area, in whole units.
    const Rect& getArea() const { return area_; }
    bool hasBand() const { return area_.size != window_; }

    /// A point of the band lies outside the design area, where no widget is.
    Vec2 toDesign(Vec2 windowPoint) const;
    Vec2 toWindow(Vec2 designPoint) const;

private:
    Size design_{1, 1};
    Size window_{1, 1};
    Rect area_{{}, {1, 1}};
};

/// The largest size of the design's shape that fits into `room`, in whole units; the side that limits it fills `room`.
Size fitShape(Size design, Size room);

/// The size that a window should take after the user resized it from `before` to `after`, so that it keeps the design's
/// shape: the side that the user changed the more leads, and the result fits into `room`.
Size snapToShape(Size design, Size before, Size after, Size room);

}  // namespace engine
