/*
 * Draws the revealed part as a fan of triangles about the picture's middle, in the picture's own
 * coordinates, which the brush stretches to the content size.
 */
#include "engine/scene/RadialProgress.h"

namespace engine {

void RadialProgress::draw(Canvas& canvas, const Brush& brush) {
    const Size size = getPicture().getSize();
    if (!getPicture()) return;
    Brush stretched = brush;
    stretched.transform =
        brush.transform *
        Transform::place({}, 0, {getContentSize().width / size.width, getContentSize().height / size.height});
    const Vec2 middle = size.center();
    const auto pointOnEdge = [&](float degrees) {
        const Vec2 ray{std::sin(toRadians(reverse_ ? -degrees : degrees)), std::cos(toRadians(degrees))};
        // Lengthens the ray until its larger component is 1, which puts the point on the edge; 45
        // degrees gives a corner.
        const float reach = 1 / std::max(std::abs(ray.x), std::abs(ray.y));
        return middle + Vec2{ray.x * middle.x, ray.y * middle.y} * reach;
    };
    // A wedge of an eighth of a turn never crosses a corner of the picture.
    const float sweep = percentage_ * 3.6f;
    // At 30 percent the sweep is 108: wedges end at 45, 90 and 108.
    for (int from = 0; from < sweep; from += 45) {
        const auto start = static_cast<float>(from);
        canvas.drawTriangle(stretched, getPicture().getTexture(),
                            {middle, pointOnEdge(start), pointOnEdge(std::min(start + 45, sweep))});
    }
}

}  // namespace engine
