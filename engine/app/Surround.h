// The band around the design area in a window of another shape, tiled with a picture of the game's choosing.
#pragma once

#include <string>

#include "engine/app/Letterbox.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class Surround {
public:
    /// An empty name, or a picture that cannot be read, leaves the band black.
    explicit Surround(std::string picture) : picture_(std::move(picture)) {}

    /// Covers the window outside the area of `pixels`, a letterbox in the target's pixels. SDL's viewport must be the
    /// whole window. The tiles grow with the design area, so that they match the game's own paper.
    void draw(SDL_Renderer& target, const Letterbox& pixels, Size design);

private:
    SDL_Texture* tile(SDL_Renderer& target);

    std::string picture_;
    SdlPtr<SDL_Texture> tile_;
    Size tileSize_;  ///< In design units.
    bool tried_ = false;
};

}  // namespace engine
