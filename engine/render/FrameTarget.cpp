#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

/// A backdrop is kept once the start of the frames has looked the same for this many frames. A single quad is not
/// kept: copying the backdrop would cost as much as drawing it.
constexpr int FramesToKeepBackdrop = 30;

void destroyTexture(SDL_Texture* texture) {
    SDL_DestroyTexture(texture);
}

SDL_Rect toSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

PixelRect wholePixels(const Rect& rect) {
    const auto nearest = [](float value) { return static_cast<int>(std::lround(value)); };
    const int x = nearest(rect.left());
    const int y = nearest(rect.bottom());
    return {x, y, nearest(rect.right()) - x, nearest(rect.top()) - y};
}

/// The smallest upright rectangle around a quad, in pixels from the top left corner.
struct Extent {
    float left;
    float right;
    float top;
    float bottom;
};

Extent extentOf(const Canvas::Vertex* corners) {
    Extent extent{corners[0].position.x, corners[0].position.x, corners[0].position.y, corners[0].position.y};
    for (int i = 1; i < 4; ++i) {
        extent = {std::min(extent.left, corners[i].position.x), std::max(extent.right, corners[i].position.x),
                  std::min(extent.top, corners[i].position.y), std::max(extent.bottom, corners[i].position.y)};
    }
    return extent;
}

/// Every pixel whose centre a quad may cover.
PixelRect pixelsUnder(const Canvas::Vertex* corners) {
    const Extent extent = extentOf(corners);
    if (!(extent.left <= extent.right && extent.top <= extent.bottom)) return {};  // Not a number: nothing is drawn.
    const auto inside = [](float value) { return static_cast<int>(std::clamp(value, -1e6f, 1e6f)); };
    const int x = inside(std::floor(extent.left));
    const int y = inside(std::floor(extent.top));
    return {x, y, inside(std::ceil(extent.right)) - x, inside(std::ceil(extent.bottom)) - y};
}

/// Whether a quad shows its texture one texel to a pixel, each texel's centre on a pixel's centre, mirrored or not:
/// filtering can then give back only the texels themselves, and taking the nearest draws the same pixels for less.
bool showsTexelsAsPixels(const Canvas::Vertex* corners, int width, int height) {
    constexpr float Slack = 1e-3f;  // Far below what a filter's weights can tell apart.
    const auto whole = [](float value) { return std::abs(value - std::round(value)) < Slack; };
    const auto none = [](float value) { return std::abs(value) < Slack; };
    for (int i = 0; i < 4; ++i) {
        const Canvas::Vertex& from = corners[i];
        const Canvas::Vertex& to = corners[(i + 1) % 4];
        if (!whole(from.position.x) || !whole(from.position.y) || !whole(from.uv.x * static_cast<float>(width)) ||
            !whole(from.uv.y * static_cast<float>(height))) {
            return false;
        }
        // Each edge runs along one axis, over as many texels as pixels.
        const float dx = to.position.x - from.position.x;
        const float dy = to.position.y - from.position.y;
        const float du = (to.uv.x - from.uv.x) * static_cast<float>(width);
        const float dv = (to.uv.y - from.uv.y) * static_cast<float>(height);
        const bool across = none(dy) && none(dv) && none(std::abs(du) - std::abs(dx));
        const bool down = none(dx) && none(du) && none(std::abs(dv) - std::abs(dy));
        if (!across && !down) return false;
    }
    return true;
}

std::uint64_t hashOf(const void* data, std::size_t bytes, std::uint64_t hash) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ byte[i]) * 0x100000001b3ull;
    return hash;
}

SDL_BlendMode blendModeOf(Blend blend, bool opaque) {
    if (blend == Blend::Add) return SDL_BLENDMODE_ADD;
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

}  // namespace

/// The frame's first quads, which have not changed for a while, drawn once: the backdrop, the frames of the screen.
struct FrameTarget::Backdrop {
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture{nullptr, destroyTexture};
    std::size_t quads = 0;  ///< How many it holds; none while it is out of date.
    std::size_t stableStart = 0;
    int stableFrames = 0;
};

FrameTarget::FrameTarget(SDL_Renderer& target)
    : target_(target),
      frame_(nullptr, destroyTexture),
      backdrop_(std::make_unique<Backdrop>()),
      windowCopy_(WindowCopy::find(target)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&target_, &info);
    upsideDown_ = info.name && std::string_view(info.name).starts_with("opengl");
}

/// OpenGL holds a texture's rows upside down, so that a triangle drawn into one meets the rule for pixels on its edges
/// from the other side than in the window. The frame is therefore drawn upside down, and turned as it is shown: the
/// same pixels as the window would have had.
SDL_Rect FrameTarget::inTarget(const PixelRect& rect) const {
    return {rect.x, flips_ ? size_.height - rect.y - rect.height : rect.y, rect.width, rect.height};
}

/// Draws from now on into a texture, or into the window where it is null.
void FrameTarget::drawInto(SDL_Texture* texture) {
    SDL_SetRenderTarget(&target_, texture);
    flips_ = texture && upsideDown_;
}

FrameTarget::~FrameTarget() = default;

void FrameTarget::resetDevice() {
    frame_.reset();
    backdrop_->texture.reset();
    backdrop_->quads = 0;
    inWindow_ = false;
    size_ = {};
    invalidate();
}

bool FrameTarget::prepare(PixelSize size) {
    // The window's back buffer can keep the frame where the frame fills the window, and the window can show its parts.
    PixelSize window;
    if (SDL_Window* shown = SDL_RenderGetWindow(&target_))
        SDL_GetWindowSizeInPixels(shown, &window.width, &window.height);
    const bool inWindow = windowCopy_ && !redrawsAll_ && size == window;
    if ((frame_ || inWindow_) && size == size_ && inWindow == inWindow_) return false;
    size_ = size;
    inWindow_ = inWindow;
    swapsToCome_ = inWindow ? SwapsOfANewSize : 0;
    unshown_.clear();
    const auto make = [&] {
        SDL_Texture* texture = SDL_CreateTexture(&target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                 std::max(size.width, 1), std::max(size.height, 1));
        if (!texture) logError("no frame of %d x %d: %s", size.width, size.height, SDL_GetError());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        return texture;
    };
    frame_.reset(inWindow ? nullptr : make());
    backdrop_->texture.reset(make());
    backdrop_->quads = 0;
    return true;
}

bool FrameTarget::draw(const Canvas& canvas, const std::vector<Ink>& inks, PixelSize size) {
    const bool resized = prepare(size);
    if (!frame_ && !inWindow_) return false;
    canvas_ = &canvas;
    inks_ = &inks;
    describe(canvas, inks);

    Damage damage({0, 0, size.width, size.height});
    std::size_t commonStart = 0;
    if (resized || !isValid_ || redrawsAll_) {
        damage.addAll();
        backdrop_->quads = 0;
    } else {
        const QuadMatch match = matchQuads(lastQuads_.size(), quads_.size(), [this](std::size_t i, std::size_t j) {
            const Quad& before = lastQuads_[i];
            const Quad& after = quads_[j];
            return before.hash == after.hash && before.upload == after.upload && before.clip == after.clip &&
                   before.blend == after.blend &&
                   std::memcmp(&lastVertices_[before.vertex], &canvas_->getVertices()[after.vertex],
                               4 * sizeof(Canvas::Vertex)) == 0;
        });
        for (std::size_t i = 0; i < lastQuads_.size(); ++i) {
            if (!match.keptBefore[i]) damage.add(lastQuads_[i].bounds);
        }
        for (std::size_t j = 0; j < quads_.size(); ++j) {
            if (!match.keptAfter[j]) damage.add(quads_[j].bounds);
        }
        commonStart = match.commonStart;
    }
    if (!damage.isEmpty()) {
        if (!redrawsAll_) keepBackdrop(commonStart);
        drawInto(frame_.get());
        const std::size_t first = backdrop_->quads;
        for (const PixelRect& rect : damage.getRects()) {
            drawRect(rect, first, quads_.size(), first > 0);
            if (inWindow_) unshown_.push_back(rect);
            stats_.redrawnArea += static_cast<double>(rect.area()) / static_cast<double>(damage.getBounds().area());
        }
        SDL_RenderSetClipRect(&target_, nullptr);
    }
    std::swap(lastQuads_, quads_);
    lastVertices_ = canvas.getVertices();
    isValid_ = true;
    canvas_ = nullptr;
    inks_ = nullptr;
    return !damage.isEmpty();
}

void FrameTarget::describe(const Canvas& canvas, const std::vector<Ink>& inks) {
    quads_.clear();
    const Canvas::Vertex* const vertices = canvas.getVertices().data();
    const Canvas::Vertex* vertex = vertices;
    const std::vector<Canvas::Batch>& batches = canvas.getBatches();
    for (std::uint32_t b = 0; b < batches.size(); ++b) {
        const Canvas::Batch& batch = batches[b];
        const Ink& ink = inks[b];
        const PixelRect clip = wholePixels(batch.clip).intersection({0, 0, size_.width, size_.height});
        std::uint64_t batchHash = hashOf(&ink.upload, sizeof ink.upload, 0xcbf29ce484222325ull);
        batchHash = hashOf(&clip, sizeof clip, batchHash);
        batchHash = hashOf(&batch.blend, sizeof batch.blend, batchHash);
        if (ink.clear) {  // A touch area, say: it would blend its whole area for nothing.
            vertex += static_cast<std::ptrdiff_t>(batch.quadCount) * 4;
            continue;
        }
        int textureWidth = 0;
        int textureHeight = 0;
        if (ink.texture) SDL_QueryTexture(ink.texture, nullptr, nullptr, &textureWidth, &textureHeight);
        for (int q = 0; q < batch.quadCount; ++q, vertex += 4) {
            const bool solid =
                std::all_of(vertex, vertex + 4, [](const Canvas::Vertex& v) { return v.color.a == 255; });
            quads_.push_back({hashOf(vertex, 4 * sizeof(Canvas::Vertex), batchHash), ink.upload, clip,
                              pixelsUnder(vertex).intersection(clip), b, static_cast<std::uint32_t>(vertex - vertices),
                              batch.blend, solid && ink.opaque && batch.blend == Blend::Normal,
                              ink.texture && showsTexelsAsPixels(vertex, textureWidth, textureHeight)});
        }
    }
}

/// Keeps the frame's unchanging start in a texture once it has stood still for a while, and drops it when it changes.
/// Called for frames that draw something, so that a still screen keeps none.
void FrameTarget::keepBackdrop(std::size_t commonStart) {
    Backdrop& backdrop = *backdrop_;
    if (backdrop.quads > 0 && commonStart >= backdrop.quads) return;
    backdrop.quads = 0;
    if (commonStart >= backdrop.stableStart && backdrop.stableStart > 1) {
        ++backdrop.stableFrames;
    } else {
        backdrop.stableStart = commonStart;
        backdrop.stableFrames = 0;
    }
    if (backdrop.stableFrames < FramesToKeepBackdrop || !backdrop.texture) return;
    drawInto(backdrop.texture.get());
    drawRect({0, 0, size_.width, size_.height}, 0, backdrop.stableStart, false);
    backdrop.quads = backdrop.stableStart;
}

/// Draws a rectangle of the frame afresh: the quads from `first` to `end` over the backdrop, or over black.
void FrameTarget::drawRect(const PixelRect& rect, std::size_t first, std::size_t end, bool copyBackdrop) {
    const SDL_Rect area = inTarget(rect);
    SDL_RenderSetClipRect(&target_, &area);
    if (copyBackdrop) {
        // The backdrop is a texture: in the window, its rows come back the other way up.
        const SDL_Rect source{rect.x, upsideDown_ ? size_.height - rect.y - rect.height : rect.y, rect.width,
                              rect.height};
        SDL_RenderCopyEx(&target_, backdrop_->texture.get(), &source, &area, 0, nullptr,
                         upsideDown_ && !flips_ ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        count(rect, false);
    } else if (first < end && coversWhole(first, rect)) {
        // The first quad hides whatever lies below it here.
    } else {
        SDL_SetRenderDrawBlendMode(&target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&target_, 0, 0, 0, 255);
        SDL_RenderFillRect(&target_, &area);
        count(rect, false);
    }
    const std::vector<Canvas::Vertex>& vertices = canvas_->getVertices();
    PixelRect clip;
    for (std::size_t q = first; q < end;) {
        const std::uint32_t batch = quads_[q].batch;
        const PixelRect batchClip = quads_[q].clip.intersection(rect);
        scratch_.clear();
        bool opaque = true;
        bool texelsAsPixels = true;
        for (; q < end && quads_[q].batch == batch; ++q) {
            const PixelRect drawn = quads_[q].bounds.intersection(batchClip);
            if (drawn.isEmpty()) continue;
            const auto corners = vertices.begin() + quads_[q].vertex;
            scratch_.insert(scratch_.end(), corners, corners + 4);
            opaque = opaque && quads_[q].opaque;
            texelsAsPixels = texelsAsPixels && quads_[q].texelsAsPixels;
            count(drawn, !quads_[q].opaque);
        }
        if (scratch_.empty()) continue;
        if (batchClip != clip) {
            clip = batchClip;
            const SDL_Rect pixels = inTarget(clip);
            SDL_RenderSetClipRect(&target_, &pixels);
        }
        submit((*inks_)[batch], canvas_->getBatches()[batch].blend, opaque, texelsAsPixels);
    }
}

/// Whether a quad paints every pixel of `rect` without letting anything below show: an opaque upright rectangle that
/// holds the centre of each of its pixels.
bool FrameTarget::coversWhole(std::size_t quad, const PixelRect& rect) const {
    if (!quads_[quad].opaque || quads_[quad].clip.intersection(rect) != rect) return false;
    const Canvas::Vertex* corners = &canvas_->getVertices()[quads_[quad].vertex];
    const Extent extent = extentOf(corners);
    // Corners in turn round the rectangle, as its two triangles need; a triangle's repeated corner fails.
    const auto opposite = [](const Vec2& a, const Vec2& b) { return a.x != b.x && a.y != b.y; };
    const auto onCorner = [&extent](const Canvas::Vertex& corner) {
        return (corner.position.x == extent.left || corner.position.x == extent.right) &&
               (corner.position.y == extent.top || corner.position.y == extent.bottom);
    };
    return std::all_of(corners, corners + 4, onCorner) && opposite(corners[0].position, corners[2].position) &&
           opposite(corners[1].position, corners[3].position) && extent.left < rect.x + 0.5f &&
           extent.right > rect.x + rect.width - 0.5f && extent.top < rect.y + 0.5f &&
           extent.bottom > rect.y + rect.height - 0.5f;
}

void FrameTarget::submit(const Ink& ink, Blend blend, bool opaque, bool texelsAsPixels) {
    const int quadCount = static_cast<int>(scratch_.size() / 4);
    for (int first = static_cast<int>(indices_.size()) / 6 * 4; first < quadCount * 4; first += 4) {
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    const SDL_BlendMode mode = blendModeOf(blend, opaque);
    if (ink.texture) {
        const SDL_ScaleMode scale = texelsAsPixels ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode now = scale;
        if (SDL_GetTextureScaleMode(ink.texture, &now) == 0 && now != scale) {
            SDL_RenderFlush(&target_);  // SDL sets a texture's filter at once, under the draws still queued too.
            SDL_SetTextureScaleMode(ink.texture, scale);
        }
        SDL_SetTextureBlendMode(ink.texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(&target_, mode);
    }
    if (flips_) {
        for (Canvas::Vertex& corner : scratch_)
            corner.position.y = static_cast<float>(size_.height) - corner.position.y;
    }
    constexpr int Stride = sizeof(Canvas::Vertex);
    const Canvas::Vertex* vertex = scratch_.data();
    SDL_RenderGeometryRaw(&target_, ink.texture, &vertex->position.x, Stride,
                          reinterpret_cast<const SDL_Color*>(&vertex->color), Stride, &vertex->uv.x, Stride,
                          quadCount * 4, indices_.data(), quadCount * 6, sizeof(int));
}

void FrameTarget::count(const PixelRect& area, bool blended) {
    const double whole = std::max<double>(PixelRect{0, 0, size_.width, size_.height}.area(), 1);
    const double share = static_cast<double>(area.area()) / whole;
    stats_.drawnArea += share;
    if (blended) stats_.blendedArea += share;
}

void FrameTarget::show(const Rect& viewport) {
    if (!frame_) return;  // Kept in the window, the frame is shown already.
    drawInto(nullptr);
    SDL_RenderSetClipRect(&target_, nullptr);
    const SDL_Rect area = toSdl(wholePixels(viewport));
    SDL_SetTextureScaleMode(
        frame_.get(), area.w == size_.width && area.h == size_.height ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyEx(&target_, frame_.get(), nullptr, &area, 0, nullptr,
                     upsideDown_ ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void FrameTarget::present() {
    if (!inWindow_) return SDL_RenderPresent(&target_);
    drawInto(nullptr);
    SDL_RenderFlush(&target_);
    // The first frames of a new size are swapped whole, which shows what they hold whatever size the window system
    // gave the back buffer, and has it take the window's size at the next draw.
    const bool shown = swapsToCome_ == 0 && windowCopy_->show(unshown_, size_);
    unshown_.clear();
    if (shown) return;
    SDL_RenderPresent(&target_);
    swapsToCome_ = std::max(swapsToCome_ - 1, 0);
    invalidate();  // A swap leaves the back buffer undefined.
}

Bitmap FrameTarget::readShown() {
    drawInto(nullptr);
    int width = 1;
    int height = 1;
    SDL_GetRendererOutputSize(&target_, &width, &height);
    return readTarget(width, height);
}

Bitmap FrameTarget::read() {
    if (!frame_ && !inWindow_) return {1, 1};
    drawInto(frame_.get());
    Bitmap bitmap = readTarget(size_.width, size_.height);
    if (flips_) {
        for (int row = 0; row < bitmap.height / 2; ++row) {
            std::swap_ranges(&bitmap.at(0, row), &bitmap.at(0, row) + bitmap.width,
                             &bitmap.at(0, bitmap.height - 1 - row));
        }
    }
    return bitmap;
}

/// The pixels of what SDL draws into now.
Bitmap FrameTarget::readTarget(int width, int height) {
    Bitmap bitmap(std::max(width, 1), std::max(height, 1));
    const SDL_Rect all{0, 0, bitmap.width, bitmap.height};
    SDL_RenderReadPixels(&target_, &all, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                         bitmap.width * static_cast<int>(sizeof(Color)));
    for (Color& pixel : bitmap.pixels) pixel.a = 255;
    return bitmap;
}

}  // namespace engine
