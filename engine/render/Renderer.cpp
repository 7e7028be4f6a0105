#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

/// Textures that the current frame does not show are kept for the next screens up to this many bytes.
constexpr std::size_t IdleBudget = 24u << 20;

}  // namespace

struct Renderer::Upload {
    std::weak_ptr<const Texture> source;
    SdlPtr<SDL_Texture> texture;
    int halvings = 0;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
    std::uint64_t number = 0;
    bool opaque = false;
    bool clear = false;
};

Renderer::Renderer(SDL_Renderer& target) : target_(target), frame_(target) {}

Renderer::~Renderer() = default;

Size Renderer::getPixelSize() const {
    int width = 0;
    int height = 0;
    // While the kept frame is the target, SDL would give its size rather than the window's.
    if (SDL_Window* window = SDL_RenderGetWindow(&target_)) {
        SDL_GetWindowSizeInPixels(window, &width, &height);
    } else {
        SDL_Texture* const bound = SDL_GetRenderTarget(&target_);
        SDL_SetRenderTarget(&target_, nullptr);
        SDL_GetRendererOutputSize(&target_, &width, &height);
        SDL_SetRenderTarget(&target_, bound);
    }
    return {width, height};
}

bool Renderer::draw(const Canvas& canvas) {
    // The same quads use the same copies of their textures: the cheap test that a still screen needs.
    if (frame_.isValid() && canvas.showsTheSameAs(lastCanvas_)) return false;
    lastCanvas_ = canvas;
    ++frameNumber_;
    retired_.clear();
    inks_.clear();
    for (const Canvas::Batch& batch : canvas.getBatches()) inks_.push_back(inkFor(batch));
    const Size pixels = canvas.getPixelSize();
    const bool drew = frame_.draw(canvas, inks_, {static_cast<int>(pixels.width), static_cast<int>(pixels.height)});
    releaseIdleTextures();
    return drew;
}

void Renderer::resetDevice() {
    frame_.resetDevice();
    lastCanvas_ = {};
    inks_.clear();
    retired_.clear();
    uploads_.clear();
}

void Renderer::redrawWhole() {
    if (frameNumber_ == 0) return;
    frame_.invalidate();
    const Size pixels = lastCanvas_.getPixelSize();
    frame_.draw(lastCanvas_, inks_, {static_cast<int>(pixels.width), static_cast<int>(pixels.height)});
}

Ink Renderer::inkFor(const Canvas::Batch& batch) {
    if (!batch.texture) return {nullptr, 0, true, false};
    std::unique_ptr<Upload>& upload = uploads_[batch.texture->getId() * 2 + (batch.grey ? 1 : 0)];
    // A sharper copy than needed is kept, so that a popup shrinking away does not decode its pictures again.
    if (!upload || upload->halvings > batch.halvings) {
        // The batches before this one still draw with the copy that they were given.
        if (upload) retired_.push_back(std::move(upload));
        Bitmap bitmap = batch.texture->rasterize();
        for (int i = 0; i < batch.halvings; ++i) bitmap = bitmap.halved();
        if (batch.grey) bitmap.turnGrey();
        SdlPtr<SDL_Texture> texture(
            SDL_CreateTexture(&target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height));
        if (!texture) logError("no texture of %d x %d: %s", bitmap.width, bitmap.height, SDL_GetError());
        SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * static_cast<int>(sizeof(Color)));
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        const auto all = [&](std::uint8_t alpha) {
            return std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [alpha](Color c) { return c.a == alpha; });
        };
        upload =
            std::make_unique<Upload>(Upload{batch.texture, std::move(texture), batch.halvings,
                                            bitmap.pixels.size() * sizeof(Color), 0, ++lastUpload_, all(255), all(0)});
    }
    upload->lastUse = frameNumber_;
    return {upload->texture.get(), upload->number, upload->opaque, upload->clear};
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

}  // namespace engine
