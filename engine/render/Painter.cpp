/*
 * Turns a frame's quads into SDL calls one rectangle at a time, painting each rectangle over a
 * copy of a backdrop or over black. drawRect gathers the visible quads of each batch into
 * scratch_, and submit sends them in one geometry call, without blending or filtering where the
 * pixels come out the same. Where a texture holds its rows bottom up, drawing into it and copying
 * out of it both turn the frame, so the two cancel out. drawRect leaves its clip set until unclip
 * or show lifts it, and the last surface used stays SDL's render target.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

SDL_BlendMode blendModeOf(Blend blend, bool opaque) {
    // Adding comes first: even an opaque quad that adds its colour needs the pixels below it, so
    // opacity must not switch blending off.
    if (blend == Blend::Add) return SDL_BLENDMODE_ADD;
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

/// How a copy from one surface to another is turned: over, where only one of them holds its rows upside down.
SDL_RendererFlip turnFrom(const Surface& from, const Surface& into) {
    return from.upsideDown != into.upsideDown ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
}

/// Whether a quad shows its texture one texel to a pixel, each texel's centre on a pixel's centre, mirrored or not:
/// filtering can then give back only the texels themselves, and taking the nearest draws the same pixels for less.
bool showsTexelsAsPixels(const FrameQuad& quad) {
    if (!quad.ink.texture) return false;
    const auto& corners = quad.corners;
    const PixelSize texture = quad.ink.size;
    constexpr float Slack = 1e-3f;  // Far below what a filter's weights can tell apart.
    const auto whole = [](float value) { return std::abs(value - std::round(value)) < Slack; };
    const auto none = [](float value) { return std::abs(value) < Slack; };
    const auto width = static_cast<float>(texture.width);
    const auto height = static_cast<float>(texture.height);
    for (std::size_t i = 0; i < 4; ++i) {
        const Canvas::Vertex& from = corners[i];
        const Canvas::Vertex& to = corners[(i + 1) % 4];
        // With corners on whole pixels and whole texels, the centres in between, half a step
        // further, meet too.
        if (!whole(from.position.x) || !whole(from.position.y) || !whole(from.uv.x * width) ||
            !whole(from.uv.y * height)) {
            return false;
        }
        // Each edge runs along one axis, over as many texels as pixels.
        const float dx = to.position.x - from.position.x;
        const float dy = to.position.y - from.position.y;
        const float du = (to.uv.x - from.uv.x) * width;
        const float dv = (to.uv.y - from.uv.y) * height;
        // A 32-pixel edge from u 0 to 0.5 of a 64-texel texture spans 32 texels and passes; from
        // 0.5 to 0 it spans -32 and passes as mirrored. A quarter turn fails, since an edge along
        // x then runs along v.
        const bool across = none(dy) && none(dv) && none(std::abs(du) - std::abs(dx));
        const bool down = none(dx) && none(du) && none(std::abs(dv) - std::abs(dy));
        if (!across && !down) return false;
    }
    return true;
}

/// Whether a quad paints every pixel of `rect` without letting anything below show: an opaque upright rectangle that
/// holds the centre of each of its pixels.
bool coversWhole(const FrameQuad& quad, const PixelRect& rect) {
    // A clip that cuts into `rect` would leave pixels that the quad never paints.
    if (!quad.opaque || quad.clip.intersection(rect) != rect) return false;
    const auto& corners = quad.corners;
    const auto xs =
        std::minmax({corners[0].position.x, corners[1].position.x, corners[2].position.x, corners[3].position.x});
    const auto ys =
        std::minmax({corners[0].position.y, corners[1].position.y, corners[2].position.y, corners[3].position.y});
    const float left = xs.first;
    const float right = xs.second;
    const float top = ys.first;
    const float bottom = ys.second;
    // Corners in turn round the rectangle, as its two triangles need; a triangle's repeated corner fails.
    const auto opposite = [](const Vec2& a, const Vec2& b) { return a.x != b.x && a.y != b.y; };
    const auto onCorner = [&](const Canvas::Vertex& corner) {
        return (corner.position.x == left || corner.position.x == right) &&
               (corner.position.y == top || corner.position.y == bottom);
    };
    // For x 10 and width 5, a quad from 10.4 to 14.6 still covers, as it holds the outer centres
    // 10.5 and 14.5. The comparisons are strict because a centre right on an edge may fall to the
    // neighbouring side.
    return std::all_of(corners.begin(), corners.end(), onCorner) &&
           opposite(corners[0].position, corners[2].position) && opposite(corners[1].position, corners[3].position) &&
           left < rect.x + 0.5f && right > rect.x + rect.width - 0.5f && top < rect.y + 0.5f &&
           bottom > rect.y + rect.height - 0.5f;
}

}  // namespace

void TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

SDL_Rect Surface::place(const PixelRect& rect) const {
    // In a texture 100 rows high, a rectangle at y 10 and 20 high goes to 100 - 10 - 20 = 70 when
    // upside down: its lower edge becomes the one SDL measures from.
    return {rect.x, upsideDown ? size.height - rect.y - rect.height : rect.y, rect.width, rect.height};
}

Painter::Painter(SDL_Renderer& target) : target_(target) {
    // Zeroed, so that the name stays null if SDL cannot fill it in, and textures then count as
    // upright.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&target_, &info);
    // The prefix takes in the OpenGL ES renderers as well, such as "opengles2".
    texturesUpsideDown_ = info.name && std::string_view(info.name).starts_with("opengl");
}

OwnedTexture Painter::makeTexture(PixelSize size) const {
    // At least one pixel each way, since SDL makes no texture without width or height.
    OwnedTexture texture(SDL_CreateTexture(&target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           std::max(size.width, 1), std::max(size.height, 1)));
    if (!texture) {
        logError("no frame of %d x %d: %s", size.width, size.height, SDL_GetError());
        return texture;
    }
    // Copies out of this texture replace what they cover, rather than mix with it by whatever
    // alpha drawing has left here.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

Surface Painter::surfaceOf(SDL_Texture* texture, PixelSize size) const {
    // The window counts as upright with every renderer.
    return {texture, size, texture && texturesUpsideDown_};
}

void Painter::drawInto(const Surface& into) {
    SDL_SetRenderTarget(&target_, into.texture);
}

// The quads of a batch must stand next to each other and share clip, ink and blend, because the
// first one's are used for all. `under` must be another texture than the one drawn into.
void Painter::drawRect(const Surface& into, const PixelRect& rect, const std::vector<FrameQuad>& quads,
                       std::size_t first, std::size_t end, const Surface* under) {
    // The target is set before the clip, which SDL applies to the current target.
    drawInto(into);
    const SDL_Rect area = into.place(rect);
    SDL_RenderSetClipRect(&target_, &area);
    if (under) {
        const SDL_Rect source = under->place(rect);
        SDL_RenderCopyEx(&target_, under->texture, &source, &area, 0, nullptr, turnFrom(*under, into));
        count(into, rect, false);
    } else if (first < end && coversWhole(quads[first], rect)) {
        // The first quad hides whatever lies below it here.
    } else {
        // submit may have left adding as the drawing mode, under which black changes nothing and
        // the old pixels would stay.
        SDL_SetRenderDrawBlendMode(&target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&target_, 0, 0, 0, 255);
        SDL_RenderFillRect(&target_, &area);
        count(into, rect, false);
    }
    PixelRect clip;
    // The inner loop takes at least the quad it starts with, so `q` moves on even when a whole
    // batch lies outside `rect`.
    for (std::size_t q = first; q < end;) {
        const FrameQuad& batchStart = quads[q];
        const PixelRect batchClip = batchStart.clip.intersection(rect);
        scratch_.clear();
        bool opaque = true;
        bool texelsAsPixels = true;
        for (; q < end && quads[q].batch == batchStart.batch; ++q) {
            const FrameQuad& quad = quads[q];
            const PixelRect drawn = quad.bounds.intersection(batchClip);
            if (drawn.isEmpty()) continue;
            // Corners go in whole and the clip does the cutting. Only their rows are turned, not
            // their texture coordinates, so the image inside a quad turns along with it.
            for (Canvas::Vertex corner : quad.corners) {
                corner.position.y = into.placeRow(corner.position.y);
                scratch_.push_back(corner);
            }
            // A single call has a single mode, so one quad that needs blending or filtering
            // decides for the batch; quads outside the clip have no say.
            opaque = opaque && quad.opaque;
            texelsAsPixels = texelsAsPixels && showsTexelsAsPixels(quad);
            count(into, drawn, !quad.opaque);
        }
        if (scratch_.empty()) continue;
        // Neighbouring batches with the same clip set it only once.
        if (batchClip != clip) {
            clip = batchClip;
            const SDL_Rect pixels = into.place(clip);
            SDL_RenderSetClipRect(&target_, &pixels);
        }
        submit(batchStart, opaque, texelsAsPixels);
    }
}

void Painter::unclip() {
    SDL_RenderSetClipRect(&target_, nullptr);
}

void Painter::submit(const FrameQuad& first, bool opaque, bool texelsAsPixels) {
    const int quadCount = static_cast<int>(scratch_.size() / 4);
    // The pattern is the same for every batch, so indices_ is kept and grows only for a batch
    // larger than any before: 12 indices serve two quads, and the next corner is 12 / 6 * 4 = 8.
    for (int corner = static_cast<int>(indices_.size()) / 6 * 4; corner < quadCount * 4; corner += 4) {
        indices_.insert(indices_.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
    }
    const SDL_BlendMode mode = blendModeOf(first.blend, opaque);
    SDL_Texture* const texture = first.ink.texture;
    if (texture) {
        const SDL_ScaleMode scale = texelsAsPixels ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode now = scale;
        if (SDL_GetTextureScaleMode(texture, &now) == 0 && now != scale) {
            SDL_RenderFlush(&target_);  // SDL sets a texture's filter at once, under the draws still queued too.
            SDL_SetTextureScaleMode(texture, scale);
        }
        // SDL records the blend mode with each queued draw, so unlike the filter it needs no
        // flush. It is read from the texture where there is one, and from the renderer otherwise.
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(&target_, mode);
    }
    constexpr int Stride = sizeof(Canvas::Vertex);
    const Canvas::Vertex* vertex = scratch_.data();
    // SDL reads the vertices in place, a stride apart, so a vertex's colour must be laid out as
    // SDL_Color is. The index count is this batch's, as indices_ may hold more.
    SDL_RenderGeometryRaw(&target_, texture, &vertex->position.x, Stride,
                          reinterpret_cast<const SDL_Color*>(&vertex->color), Stride, &vertex->uv.x, Stride,
                          quadCount * 4, indices_.data(), quadCount * 6, sizeof(int));
}

void Painter::show(const Surface& from, const PixelRect& area) {
    // Only the window's orientation is used here, so its size is left empty.
    const Surface window = surfaceOf(nullptr, {});
    drawInto(window);
    unclip();
    const SDL_Rect place{area.x, area.y, area.width, area.height};
    // `from` must be a texture. At its own size each texel meets one pixel, and filtering would
    // gain nothing.
    SDL_SetTextureScaleMode(from.texture, area.width == from.size.width && area.height == from.size.height
                                              ? SDL_ScaleModeNearest
                                              : SDL_ScaleModeLinear);
    SDL_RenderCopyEx(&target_, from.texture, nullptr, &place, 0, nullptr, turnFrom(from, window));
}

Bitmap Painter::read(const Surface& from) {
    // SDL reads back from the current target, so the surface has to become it first.
    drawInto(from);
    Bitmap bitmap(std::max(from.size.width, 1), std::max(from.size.height, 1));
    const SDL_Rect all{0, 0, bitmap.width, bitmap.height};
    SDL_RenderReadPixels(&target_, &all, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                         bitmap.width * static_cast<int>(sizeof(Color)));
    // Blending leaves its own alpha in the target, which says nothing about the finished frame, so
    // the bitmap is made opaque.
    for (Color& pixel : bitmap.pixels) pixel.a = 255;
    if (from.upsideDown) {
        // Rows change places from the outside in: of five, 0 with 4 and 1 with 3, while the middle
        // one stays.
        for (int row = 0; row < bitmap.height / 2; ++row) {
            std::swap_ranges(&bitmap.at(0, row), &bitmap.at(0, row) + bitmap.width,
                             &bitmap.at(0, bitmap.height - 1 - row));
        }
    }
    return bitmap;
}

void Painter::countRedrawn(const PixelRect& rect, PixelSize frame) {
    // A 480 x 270 rectangle of a 960 x 540 frame adds 0.25. An empty frame divides by 1 instead of
    // 0.
    stats_.redrawnArea +=
        static_cast<double>(rect.area()) / std::max<double>(PixelRect{0, 0, frame.width, frame.height}.area(), 1);
}

void Painter::count(const Surface& into, const PixelRect& area, bool blended) {
    // Shares are measured against the surface, so `into` must carry the frame's size even when it
    // is the window.
    const double whole = std::max<double>(PixelRect{0, 0, into.size.width, into.size.height}.area(), 1);
    const double share = static_cast<double>(area.area()) / whole;
    // Overlapping quads each add their share, so one frame can add more than 1.
    stats_.drawnArea += share;
    if (blended) stats_.blendedArea += share;
}

}  // namespace engine
