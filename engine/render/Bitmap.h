// Pixels in memory, and the picture files that they come from and go to.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  ///< Row by row from the top.

    Bitmap() = default;
    Bitmap(int columns, int rows, Color fill = Color::Clear);

    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// Half as wide and high, rounded up.
    Bitmap halved() const;
    void turnGrey();

    static std::optional<Bitmap> load(const std::filesystem::path& file);
    bool savePng(const std::filesystem::path& file) const;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// The size of a PNG or JPEG, read from its header alone so that building a screen decodes nothing.
std::optional<PixelSize> readPictureSize(const std::filesystem::path& file);

}  // namespace engine
