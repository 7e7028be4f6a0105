// One frame as a list of textured quads. Nodes draw into it; a renderer draws again where it differs from the last.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

enum class Blend { Normal, Add };

/// Where and how a node draws: what it inherits from its ancestors, combined with its own.
struct Brush {
    Transform transform;
    Color tint;
    Blend blend = Blend::Normal;
    bool grey = false;
};

class Canvas {
public:
    /// In pixels from the top left corner.
    struct Vertex {
        Vec2 position;
        Color color;
        Vec2 uv;
    };

    /// A run of quads that one call can draw.
    struct Batch {
        TexturePtr texture;  ///< Null for plain colour.
        int halvings = 0;    ///< How often the texture can be halved and still be sharp here.
        Blend blend = Blend::Normal;
        bool grey = false;
        Rect clip;  ///< In pixels from the top left corner.
        int quadCount = 0;
    };

    /// Starts a frame that stretches the design area over the pixels.
    void begin(Size design, Size pixels);

    /// Draws the part `source` of a texture, in its units from its bottom left corner, over `target`.
    void drawTexture(const Brush& brush, const TexturePtr& texture, const Rect& source, const Rect& target);
    /// Draws a triangle of a texture where it lies when the whole texture is drawn at the origin.
    void drawTriangle(const Brush& brush, const TexturePtr& texture, const std::array<Vec2, 3>& corners);
    void fill(const Brush& brush, const Rect& target, Color color);

    /// The brush moved by less than a pixel so that `point` falls on a pixel's corner, which keeps text crisp.
    Brush snapped(Brush brush, Vec2 point) const;

    void pushClip(const Brush& brush, const Rect& area);
    void popClip() { clips_.pop_back(); }

    /// The size of the frame in pixels, as `begin` was given it.
    Size getPixelSize() const { return pixels_; }
    const std::vector<Vertex>& getVertices() const { return vertices_; }
    const std::vector<Batch>& getBatches() const { return batches_; }

    /// Quads drawn between these two come from ambient motion: the looped drift, sway and breathing of the art, which
    /// may be shown at a lower rate while nothing else moves. The calls nest.
    void beginAmbient() { ++ambientDepth_; }
    void endAmbient() { --ambientDepth_; }
    /// Counts where a node that moves by itself stands, unless ambient motion moves it too: a walker's steps are
    /// ambient, while carrying it elsewhere is not.
    void notePlacement(const Brush& brush);
    /// A digest of every other quad, in order: equal in two frames when at most ambient motion set them apart.
    std::uint64_t getSteadyDigest() const { return steadyDigest_; }

private:
    void addQuad(const Brush& brush, const TexturePtr& texture, const std::array<Vec2, 4>& corners,
                 const std::array<Vec2, 4>& sources, float stretch);
    void addToSteadyDigest(const Batch& batch, const std::array<Vertex, 4>& quad);
    void mixIntoSteadyDigest(const void* data, std::size_t size);

    Transform toPixels_;
    Size pixels_;
    std::vector<Rect> clips_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    int ambientDepth_ = 0;
    std::uint64_t steadyDigest_ = 0;
};

}  // namespace engine
