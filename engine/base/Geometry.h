// Points, sizes, rectangles and affine transforms, in design units with the origin at the bottom left.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// A coordinate that accepts any arithmetic type, so that `Vec2{column * 80, 0.5 * height}` needs no casts.
struct Coordinate {
    float value;
    template <typename T>
    requires std::is_arithmetic_v<T>
    constexpr Coordinate(T number) : value(static_cast<float>(number)) {}  // NOLINT(google-explicit-constructor)
};

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(Coordinate xValue, Coordinate yValue) : x(xValue.value), y(yValue.value) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::hypot(x, y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Coordinate w, Coordinate h) : width(w.value), height(h.value) {}

    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    constexpr bool contains(Vec2 point) const {
        return !isEmpty() && point.x >= left() && point.x <= right() && point.y >= bottom() && point.y <= top();
    }
    constexpr Rect intersection(const Rect& other) const {
        const Vec2 low{std::max(left(), other.left()), std::max(bottom(), other.bottom())};
        return {low, {std::min(right(), other.right()) - low.x, std::min(top(), other.top()) - low.y}};
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Maps a point p to `xAxis * p.x + yAxis * p.y + origin`.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Scales, then turns clockwise, then moves.
    static Transform place(Vec2 position, float degrees, Vec2 scale);

    constexpr Vec2 apply(Vec2 point) const { return xAxis * point.x + yAxis * point.y + origin; }
    constexpr float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

    /// The transform that applies `inner` first.
    constexpr Transform operator*(const Transform& inner) const {
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
                apply(inner.origin)};
    }

    /// The point that maps to `point`. A transform that flattens everything gives the origin.
    Vec2 applyInverse(Vec2 point) const;

    /// The smallest upright rectangle around the mapped one.
    Rect bounds(const Rect& rect) const;
};

constexpr float toRadians(float degrees) {
    return degrees * 0.017453292519943295f;
}

}  // namespace engine
