// Brings a desktop window that the user has resized back to the game's shape.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace engine {

/// A window resized by hand takes the design's shape again once the resizing has stopped; a maximised or full-screen
/// one keeps the screen's, and shows a band. A window manager that will not have the shape is not asked again until
/// the user resizes once more, or the two would argue.
class ShapeKeeper {
public:
    /// The window must outlive this.
    ShapeKeeper(SDL_Window& window, Size size) : window_(window), settled_(size) {}

    /// For every resize that SDL reports.
    void noteResized();
    /// Once a frame.
    void keep(Size design);

private:
    SDL_Window& window_;
    /// When the user last resized the window, until the window has been given the design's shape.
    std::optional<std::uint64_t> resizedAt_;
    /// The size that the window had when it last had the design's shape, or that it was last asked to take.
    Size settled_;
    /// What the window was asked to become, until it has.
    std::optional<Size> asked_;
    /// What the window manager gave instead, last time.
    Size refused_;
};

}  // namespace engine
