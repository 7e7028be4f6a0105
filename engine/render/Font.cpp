/*
 * Wraps one SDL_ttf handle per font and shares the fonts by file name through a cache. Measuring
 * and drawing use the same handle, so both go through Face::select, which sets size and outline
 * before the library is asked for anything. A file that fails to open leaves the handle null, and
 * each later use tests for that.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <unordered_map>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/StringMap.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

/// Advances are measured once at this size and scaled, so that text wraps alike at every window size.
constexpr int MeasuringSize = 256;

StringMap<std::shared_ptr<Font>> cache;
std::string defaultFile;

}  // namespace

// Remembers the size and outline last set on the handle, so repeated calls skip the library. The
// initial values match a handle just opened at MeasuringSize; changing the handle elsewhere would
// make them stale.
struct Font::Face {
    TTF_Font* handle = nullptr;
    int pixelSize = MeasuringSize;
    int outline = 0;
    std::unordered_map<char32_t, float> advances;

    void select(int newSize, int newOutline) {
        if (newSize != pixelSize) TTF_SetFontSize(handle, pixelSize = newSize);
        if (newOutline != outline) TTF_SetFontOutline(handle, outline = newOutline);
    }
};

std::shared_ptr<Font> Font::get(std::string_view file) {
    // Resolved before the lookup, so the default font shares one entry with requests that name its
    // file.
    if (file.empty()) file = defaultFile;
    return findOrAdd(cache, file, [file] { return std::make_shared<Font>(file); });
}

void Font::setDefault(std::string file) {
    defaultFile = std::move(file);
}

void Font::clearCache() {
    // Fonts still held through a shared_ptr elsewhere live on.
    cache.clear();
}

Font::Font(std::string_view file) : face_(std::make_unique<Face>()) {
    TTF_Init();  // Counted by the library; the destructor pairs it.
    const auto path = files::find(file);
    if (path) face_->handle = TTF_OpenFont(path->c_str(), MeasuringSize);
    if (face_->handle) {
        TTF_SetFontHinting(face_->handle, TTF_HINTING_NONE);
    } else {
        reportResourceFault(file, path ? TTF_GetError() : "no such font");
    }
}

Font::~Font() {
    if (face_->handle) TTF_CloseFont(face_->handle);
    TTF_Quit();
}

bool Font::hasGlyph(char32_t character) const {
    return face_->handle && TTF_GlyphIsProvided32(face_->handle, character) != 0;
}

float Font::getAdvance(char32_t character) {
    const bool isIdeograph = character >= 0x4E00 && character <= 0x9FFF;
    // These characters count as a full square without being measured.
    if (isIdeograph || !face_->handle) return 1;
    const auto [entry, isNew] = face_->advances.try_emplace(character);
    if (isNew) {
        int advance = 0;
        // An earlier render may have left another size or outline on the handle.
        face_->select(MeasuringSize, 0);
        TTF_GlyphMetrics32(face_->handle, character, nullptr, nullptr, nullptr, nullptr, &advance);
        // An advance of 128 is stored as 0.5, which makes 20 pixels at size 40.
        entry->second = static_cast<float>(advance) / MeasuringSize;
    }
    return entry->second;
}

Font::Glyph Font::render(char32_t character, int pixelSize, int outline) {
    if (!face_->handle) return {};
    face_->select(pixelSize, outline);
    const SdlPtr<SDL_Surface> surface(TTF_RenderGlyph32_Blended(face_->handle, character, {255, 255, 255, 255}));
    if (!surface) return {};
    int overhang = 0;
    TTF_GlyphMetrics32(face_->handle, character, &overhang, nullptr, nullptr, nullptr, nullptr);
    Glyph glyph{std::min(overhang, 0) - outline, TTF_FontAscent(face_->handle) - outline, surface->w, surface->h};
    glyph.coverage.reserve(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        // The pitch counts bytes and may include padding, hence the division by 4 for 32-bit
        // pixels. The top byte is alpha: 0x80FFFFFF gives a coverage of 128.
        const auto* row = static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
        for (int x = 0; x < glyph.width; ++x) glyph.coverage.push_back(row[x] >> 24);
    }
    return glyph;
}

}  // namespace engine
