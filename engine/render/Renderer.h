// Submits canvases to SDL, and keeps the textures that recent frames used on the graphics card.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Canvas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer {
public:
    /// The SDL renderer must outlive this one.
    explicit Renderer(SDL_Renderer& target);
    ~Renderer();

    /// The size of the part of the target that SDL's viewport leaves to draw in.
    Size getPixelSize() const;

    /// Draws the canvas, unless it is what was drawn last. Returns whether it drew; presenting is the caller's.
    bool draw(const Canvas& canvas);

    /// Makes the next `draw` draw in any case: the window was uncovered or resized.
    void invalidate() { lastFrameIsValid_ = false; }

    Bitmap readPixels() const;

private:
    struct Upload;

    SDL_Texture* textureFor(const Canvas::Batch& batch);
    void releaseIdleTextures();

    SDL_Renderer& target_;
    Canvas lastFrame_;
    bool lastFrameIsValid_ = false;
    std::uint64_t frameNumber_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Upload>> uploads_;
    std::vector<int> quadIndices_;
};

}  // namespace engine
