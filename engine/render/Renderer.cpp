#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

/// Textures that the current frame does not show are kept for the next screens up to this many bytes: about the
/// pictures of a popup, or a backdrop. More keeps decoded pictures that the next screens rarely want; on a software
/// rasteriser that is the process's own memory (in a trial, 24 MB held the city at 1.26 times its fresh size after
/// ten rounds of every screen and a battle, 4 MB at 1.10).
constexpr std::size_t IdleBudget = 4u << 20;

}  // namespace

struct Renderer::Upload {
    std::weak_ptr<const Texture> source;
    SdlPtr<SDL_Texture> texture;
    int halvings = 0;
    std::size_t bytes = 0;
    PixelSize size;
    std::uint64_t lastUse = 0;
    std::uint64_t number = 0;
    bool opaque = false;
    bool clear = false;
};

Renderer::Renderer(SDL_Renderer& target)
    : target_(target), painter_(target), presenter_(target, painter_), backdrop_(painter_) {}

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
    const Size pixels = canvas.getPixelSize();
    const PixelSize size{static_cast<int>(pixels.width), static_cast<int>(pixels.height)};
    const bool holds = presenter_.prepare(size);
    if (!presenter_.isReady()) return false;
    if (!holds || redrawsAll_) {
        diff_.forget();
        backdrop_.forget();
    }
    ++frameNumber_;
    retired_.clear();
    inks_.clear();
    for (const Canvas::Batch& batch : canvas.getBatches()) inks_.push_back(inkFor(batch));
    describeQuads(canvas, inks_, size, spare_);
    const FrameDiff::Change change = diff_.next(spare_, size);
    releaseIdleTextures();
    if (change.damage.isEmpty()) return false;
    if (!redrawsAll_) backdrop_.follow(diff_.getQuads(), change.commonStart, size);
    drawDamage(change.damage, backdrop_.getQuads());
    return true;
}

/// Draws the damaged rectangles of the last frame afresh, from its quad `first` up, over the backdrop where it holds
/// those below.
void Renderer::drawDamage(const Damage& damage, std::size_t first) {
    const std::vector<FrameQuad>& quads = diff_.getQuads();
    const Surface* under = first > 0 ? &backdrop_.getPicture() : nullptr;
    for (const PixelRect& rect : damage.getRects()) {
        painter_.drawRect(presenter_.getFrame(), rect, quads, first, quads.size(), under);
        presenter_.drew(rect);
        painter_.countRedrawn(rect, diff_.getSize());
    }
    painter_.unclip();
}

void Renderer::redrawWhole() {
    if (!diff_.holdsFrame() || !presenter_.isReady()) return;
    Damage whole({0, 0, diff_.getSize().width, diff_.getSize().height});
    whole.addAll();
    drawDamage(whole, 0);
}

void Renderer::deviceWasReset() {
    presenter_.deviceWasReset();
    backdrop_.release();
    diff_.forget();
    uploads_.clear();
    retired_.clear();
}

Ink Renderer::inkFor(const Canvas::Batch& batch) {
    if (!batch.texture) return {nullptr, 0, {}, true, false};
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
        upload = std::make_unique<Upload>(Upload{batch.texture,
                                                 std::move(texture),
                                                 batch.halvings,
                                                 bitmap.pixels.size() * sizeof(Color),
                                                 {bitmap.width, bitmap.height},
                                                 0,
                                                 ++lastUpload_,
                                                 all(255),
                                                 all(0)});
    }
    upload->lastUse = frameNumber_;
    return {upload->texture.get(), upload->number, upload->size, upload->opaque, upload->clear};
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
