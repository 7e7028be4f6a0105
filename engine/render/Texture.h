// Something that can be drawn: it knows its size at once and makes its pixels only when a renderer asks.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {

struct Bitmap;

/// Every texture has this many pixels to the design unit, which keeps it sharp in a window of twice the design size.
inline constexpr int PixelsPerUnit = 2;

class Texture {
public:
    explicit Texture(Size size);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    /// Never repeats, so a renderer can key its copies by it.
    std::uint64_t getId() const { return id_; }
    Size getSize() const { return size_; }
    virtual Bitmap rasterize() const = 0;

private:
    std::uint64_t id_;
    Size size_;
};

using TexturePtr = std::shared_ptr<const Texture>;

/// The texture of a picture file. Null for an empty name, and, with a resource fault, for a file that cannot be read.
TexturePtr loadTexture(std::string_view file);

/// Forgets which file each name led to.
void clearTextureCache();

}  // namespace engine
