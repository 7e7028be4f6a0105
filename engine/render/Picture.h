// A picture or a part of one, ready to be drawn at any size: whole, or in nine slices that keep its border.
#pragma once

#include <string>

#include "engine/render/Canvas.h"

namespace engine {

/// The widths of a picture's border, which nine-slice drawing does not stretch.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool operator==(const Insets&) const = default;
};

class Picture {
public:
    Picture() = default;
    /// An empty name gives an empty picture; so does a missing file, with a resource fault.
    explicit Picture(std::string_view file);

    /// A rectangle of this picture, measured from its top left corner.
    Picture cut(const Rect& fromTopLeft) const;

    explicit operator bool() const { return texture_ != nullptr; }
    const std::string& getFile() const { return file_; }
    const TexturePtr& getTexture() const { return texture_; }
    Size getSize() const { return region_.size; }

    void draw(Canvas& canvas, const Brush& brush, const Rect& target, Insets slice = {}) const;

private:
    std::string file_;
    TexturePtr texture_;
    Rect region_;
};

}  // namespace engine
