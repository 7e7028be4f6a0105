/*
 * Fills whatever the letterbox leaves uncovered with up to four strips of repeated picture, or
 * black, then outlines the design area. The texture is made at the first draw that has a band and
 * is kept for later ones, since draw gets it through tile each time.
 */
#include "engine/app/Surround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace engine {

SDL_Texture* Surround::tile(SDL_Renderer& target) {
    // The flag is set before loading, so a picture that failed is not read again each frame; later
    // calls return the null tile_.
    if (std::exchange(tried_, true) || picture_.empty()) return tile_.get();
    const TexturePtr source = loadTexture(picture_);
    if (!source) return nullptr;
    const Bitmap bitmap = source->rasterize();
    tile_.reset(
        SDL_CreateTexture(&target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height));
    if (!tile_) {
        logError("no texture for %s: %s", picture_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tile_.get(), nullptr, bitmap.pixels.data(), bitmap.width * static_cast<int>(sizeof(Color)));
    SDL_SetTextureScaleMode(tile_.get(), SDL_ScaleModeLinear);
    tileSize_ = source->getSize();
    return tile_.get();
}

void Surround::draw(SDL_Renderer& target, const Letterbox& pixels, Size design) {
    if (!pixels.hasBand()) return;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&target, &width, &height);
    const Rect& area = pixels.getArea();
    const auto x = static_cast<int>(area.origin.x);
    const auto y = static_cast<int>(area.origin.y);
    const auto right = static_cast<int>(area.origin.x + area.size.width);
    const auto bottom = static_cast<int>(area.origin.y + area.size.height);
    // The upper and lower strips take the full width and the side ones only the height between
    // them, so none overlap. A window of 1000 by 600 with an 800 wide area at x 100 leaves strips
    // at 0 to 100 and 900 to 1000; the other two are empty and skipped.
    const std::array<SDL_Rect, 4> strips{SDL_Rect{0, 0, width, y}, SDL_Rect{0, bottom, width, height - bottom},
                                         SDL_Rect{0, y, x, bottom - y}, SDL_Rect{right, y, width - right, bottom - y}};

    SDL_Texture* texture = tile(target);
    const float scale = area.size.width / design.width;
    // The floor of 8 keeps the divisions and loop steps below from being zero, even when tileSize_
    // is still empty.
    const int tileWidth = std::max(8, static_cast<int>(std::lround(tileSize_.width * scale)));
    const int tileHeight = std::max(8, static_cast<int>(std::lround(tileSize_.height * scale)));
    for (const SDL_Rect& strip : strips) {
        if (strip.w <= 0 || strip.h <= 0) continue;
        // Tiles may start before the strip and end beyond it; the clip keeps them off the design
        // area.
        SDL_RenderSetClipRect(&target, &strip);
        if (!texture) {
            SDL_SetRenderDrawColor(&target, 0, 0, 0, 255);
            SDL_RenderFillRect(&target, &strip);
            continue;
        }
        // The tiles start at the window's corner, so that the pattern runs on across the strips.
        for (int top = strip.y / tileHeight * tileHeight; top < strip.y + strip.h; top += tileHeight) {
            // Integer division steps back to a multiple of the tile: for a strip at 900 and tiles
            // 96 wide, the first starts at 864.
            for (int left = strip.x / tileWidth * tileWidth; left < strip.x + strip.w; left += tileWidth) {
                const SDL_Rect place{left, top, tileWidth, tileHeight};
                SDL_RenderCopy(&target, texture, nullptr, &place);
            }
        }
    }
    // A faint shadow where the game's picture meets the band.
    SDL_RenderSetClipRect(&target, nullptr);
    SDL_SetRenderDrawColor(&target, 0, 0, 0, 60);
    for (int ring = 1; ring <= 3; ++ring) {
        // Each ring lies one pixel further out than the last, so none touches the area itself.
        const SDL_Rect edge{x - ring, y - ring, right - x + 2 * ring, bottom - y + 2 * ring};
        SDL_RenderDrawRect(&target, &edge);
    }
}

}  // namespace engine
