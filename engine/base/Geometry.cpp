#include "engine/base/Geometry.h"

namespace engine {

// At 90 degrees and scale 1 the x axis becomes (0, -1): what pointed right points down, hence
// clockwise.
Transform Transform::place(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float sine = std::sin(toRadians(degrees));
    const float cosine = std::cos(toRadians(degrees));
    return {Vec2{cosine, -sine} * scale.x, Vec2{sine, cosine} * scale.y, position};
}

// Solves the two linear equations of `apply` by Cramer's rule, with the determinant as divisor.
Vec2 Transform::applyInverse(Vec2 point) const {
    const float area = determinant();
    if (area == 0) return {};
    const Vec2 offset = point - origin;
    return {(offset.x * yAxis.y - offset.y * yAxis.x) / area, (offset.y * xAxis.x - offset.x * xAxis.y) / area};
}

Rect Transform::bounds(const Rect& rect) const {
    const Vec2 corner = apply(rect.origin);
    const Vec2 across = xAxis * rect.size.width;
    const Vec2 up = yAxis * rect.size.height;
    // Only negative extents move the low corner: an x axis of (-2, 0) and a width of 10 put the
    // left edge 20 before the corner.
    return {{corner.x + std::min(across.x, 0.f) + std::min(up.x, 0.f),
             corner.y + std::min(across.y, 0.f) + std::min(up.y, 0.f)},
            {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)}};
}

}  // namespace engine
