#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

/// Textures that the current frame does not show are kept for the next screens up to this many bytes.
constexpr std::size_t IdleBudget = 24u << 20;

SDL_Rect wholePixels(const Rect& rect) {
    const auto nearest = [](float value) { return static_cast<int>(std::lround(value)); };
    const int x = nearest(rect.left());
    const int y = nearest(rect.bottom());
    return {x, y, nearest(rect.right()) - x, nearest(rect.top()) - y};
}

}  // namespace

struct Renderer::Upload {
    std::weak_ptr<const Texture> source;
    SdlPtr<SDL_Texture> texture;
    int halvings = 0;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
};

Renderer::Renderer(SDL_Renderer& target) : target_(target) {
    SDL_SetRenderDrawBlendMode(&target_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() = default;

Size Renderer::getPixelSize() const {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(&target_, &viewport);
    return {viewport.w, viewport.h};
}

bool Renderer::draw(const Canvas& canvas) {
    if (lastFrameIsValid_ && canvas.showsTheSameAs(lastFrame_)) return false;
    lastFrame_ = canvas;
    lastFrameIsValid_ = true;
    ++frameNumber_;

    SDL_RenderSetClipRect(&target_, nullptr);
    SDL_SetRenderDrawColor(&target_, 0, 0, 0, 255);
    SDL_RenderClear(&target_);
    Rect clip{{}, getPixelSize()};
    const Canvas::Vertex* vertex = canvas.getVertices().data();
    for (const Canvas::Batch& batch : canvas.getBatches()) {
        if (batch.clip != clip) {
            clip = batch.clip;
            const SDL_Rect pixels = wholePixels(clip);
            SDL_RenderSetClipRect(&target_, &pixels);
        }
        for (int first = static_cast<int>(quadIndices_.size()) / 6 * 4; first < batch.quadCount * 4; first += 4) {
            quadIndices_.insert(quadIndices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        constexpr int Stride = sizeof(Canvas::Vertex);
        SDL_RenderGeometryRaw(&target_, textureFor(batch), &vertex->position.x, Stride,
                              reinterpret_cast<const SDL_Color*>(&vertex->color), Stride, &vertex->uv.x, Stride,
                              batch.quadCount * 4, quadIndices_.data(), batch.quadCount * 6, sizeof(int));
        vertex += static_cast<std::ptrdiff_t>(batch.quadCount) * 4;
    }
    releaseIdleTextures();
    return true;
}

SDL_Texture* Renderer::textureFor(const Canvas::Batch& batch) {
    if (!batch.texture) return nullptr;
    std::unique_ptr<Upload>& upload = uploads_[batch.texture->getId() * 2 + (batch.grey ? 1 : 0)];
    // A sharper copy than needed is kept, so that a popup shrinking away does not decode its pictures again.
    if (!upload || upload->halvings > batch.halvings) {
        Bitmap bitmap = batch.texture->rasterize();
        for (int i = 0; i < batch.halvings; ++i) bitmap = bitmap.halved();
        if (batch.grey) bitmap.turnGrey();
        SdlPtr<SDL_Texture> texture(
            SDL_CreateTexture(&target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height));
        if (!texture) logError("no texture of %d x %d: %s", bitmap.width, bitmap.height, SDL_GetError());
        SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * static_cast<int>(sizeof(Color)));
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        upload = std::make_unique<Upload>(
            Upload{batch.texture, std::move(texture), batch.halvings, bitmap.pixels.size() * sizeof(Color)});
    }
    upload->lastUse = frameNumber_;
    SDL_SetTextureBlendMode(upload->texture.get(), batch.blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    return upload->texture.get();
}

void Renderer::releaseIdleTextures() {
    std::erase_if(uploads_, [](const auto& entry) { return entry.second->source.expired(); });
    std::size_t idleBytes = 0;
    for (const auto& [key, upload] : uploads_) idleBytes += upload->lastUse < frameNumber_ ? upload->bytes : 0;
    while (idleBytes > IdleBudget) {
        const auto oldest = std::min_element(uploads_.begin(), uploads_.end(), [](const auto& a, const auto& b) {
            return a.second->lastUse < b.second->lastUse;
        });
        idleBytes -= oldest->second->bytes;
        uploads_.erase(oldest);
    }
}

Bitmap Renderer::readPixels() const {
    const SDL_Rect all = wholePixels({{}, getPixelSize()});
    Bitmap bitmap(all.w, all.h);
    SDL_RenderReadPixels(&target_, &all, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                         bitmap.width * static_cast<int>(sizeof(Color)));
    for (Color& pixel : bitmap.pixels) pixel.a = 255;
    return bitmap;
}

}  // namespace engine
