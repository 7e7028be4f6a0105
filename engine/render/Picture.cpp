/*
 * Draws a region of a loaded texture onto a target, either stretched as one piece or cut into nine
 * so that the borders keep their size while the middle stretches. Cutting a picture only narrows
 * the region and keeps the same texture; without a texture nothing is drawn.
 */
#include "engine/render/Picture.h"

namespace engine {
namespace {

/// The four lines that cut a length into border, middle and border. Borders that do not fit shrink together.
std::array<float, 4> cuts(float start, float length, float before, float after) {
    // Borders of 20 and 40 in a length of 30 shrink by half to 10 and 20, so both inner lines meet
    // at 10.
    const float fit = before + after > length ? length / (before + after) : 1;
    return {start, start + before * fit, start + length - after * fit, start + length};
}

/// Like `cuts`, but always leaves a middle, or there would be nothing to stretch.
std::array<float, 4> sourceCuts(float start, float length, float before, float after) {
    std::array<float, 4> lines = cuts(start, length, before, after);
    // Inner lines that meet at 15 move to 14.75 and 15.25, taking half a texel from the borders.
    if (lines[2] - lines[1] < 0.5f) lines = {lines[0], lines[1] - 0.25f, lines[2] + 0.25f, lines[3]};
    return lines;
}

}  // namespace

Picture::Picture(std::string_view file) : file_(file), texture_(loadTexture(file)) {
    if (texture_) region_.size = texture_->getSize();
}

Picture Picture::cut(const Rect& fromTopLeft) const {
    Picture part = *this;
    // The region's y runs upward: in one 100 high, a cut from 10 to 30 below the top gets its
    // bottom at 70.
    part.region_ = {{region_.left() + fromTopLeft.left(), region_.top() - fromTopLeft.top()}, fromTopLeft.size};
    return part;
}

void Picture::draw(Canvas& canvas, const Brush& brush, const Rect& target, Insets slice) const {
    if (!texture_ || target.isEmpty()) return;
    if (slice == Insets{}) {
        canvas.drawTexture(brush, texture_, region_, target);
        return;
    }
    const auto sourceX = sourceCuts(region_.left(), region_.size.width, slice.left, slice.right);
    const auto sourceY = sourceCuts(region_.bottom(), region_.size.height, slice.bottom, slice.top);
    const auto targetX = cuts(target.left(), target.size.width, slice.left, slice.right);
    const auto targetY = cuts(target.bottom(), target.size.height, slice.bottom, slice.top);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<float, 4>& x, const std::array<float, 4>& y) {
                return Rect{{x[column], y[row]}, {x[column + 1] - x[column], y[row + 1] - y[row]}};
            };
            canvas.drawTexture(brush, texture_, cell(sourceX, sourceY), cell(targetX, targetY));
        }
    }
}

}  // namespace engine
