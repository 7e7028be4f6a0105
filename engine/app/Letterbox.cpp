/*
 * Fits a design area into a window without distorting it, and converts points between the two. The
 * constructor places the area through fitShape, and toDesign and toWindow then read that placement
 * as exact inverses of each other, bar rounding. snapToShape applies the same proportions to a
 * whole window after a resize.
 */
#include "engine/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Size fitShape(Size design, Size room) {
    // Compares the two aspect ratios by cross-multiplying: a design of 800 by 600 in a room of
    // 1000 by 600 gives 600000 against 480000, so height limits and the result is 800 by 600.
    if (room.width * design.height <= room.height * design.width) {
        return {room.width, std::max(1.0f, std::round(room.width * design.height / design.width))};
    }
    return {std::max(1.0f, std::round(room.height * design.width / design.height)), room.height};
}

Letterbox::Letterbox(Framing framing, Size design, Size window) : design_(design), window_(window), area_{{}, window} {
    // The area stays the whole window here, which also keeps zero sizes out of the divisions in
    // fitShape.
    if (framing == Framing::Stretch || design.width <= 0 || design.height <= 0 || window.width <= 0 ||
        window.height <= 0) {
        return;
    }
    area_.size = fitShape(design, window);
    area_.origin = {std::floor((window.width - area_.size.width) / 2),
                    std::floor((window.height - area_.size.height) / 2)};
}

// The area's origin is its top left corner, so its lower edge lies at origin.y + height.
Vec2 Letterbox::toDesign(Vec2 windowPoint) const {
    const float lowerEdge = area_.origin.y + area_.size.height;
    return {design_.width * (windowPoint.x - area_.origin.x) / area_.size.width,
            design_.height * (lowerEdge - windowPoint.y) / area_.size.height};
}

Vec2 Letterbox::toWindow(Vec2 designPoint) const {
    const float lowerEdge = area_.origin.y + area_.size.height;
    return {area_.origin.x + designPoint.x * area_.size.width / design_.width,
            lowerEdge - designPoint.y * area_.size.height / design_.height};
}

Size snapToShape(Size design, Size before, Size after, Size room) {
    if (design.width <= 0 || design.height <= 0 || after.width <= 0 || after.height <= 0) return after;
    // With no earlier size the changes count as 1 and 0, so width leads, as it does in a tie.
    const float widthChange = before.width > 0 ? std::abs(after.width / before.width - 1) : 1;
    const float heightChange = before.height > 0 ? std::abs(after.height / before.height - 1) : 0;
    const Size led = widthChange >= heightChange
                         ? Size{after.width, std::round(after.width * design.height / design.width)}
                         : Size{std::round(after.height * design.width / design.height), after.height};
    // An empty room sets no limit.
    if (room.width > 0 && room.height > 0 && (led.width > room.width || led.height > room.height)) {
        return fitShape(design, room);
    }
    return led;
}

}  // namespace engine
