/*
 * Opens picture files as textures that know their size from the start and decode their pixels only
 * when rasterized. Loads go through a cache keyed by the name.
 */
#include "engine/render/Texture.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/StringMap.h"
#include "engine/render/Bitmap.h"

namespace engine {
namespace {

class FileTexture : public Texture {
public:
    // The float factor keeps halves: 301 pixels make 150.5 units.
    FileTexture(std::filesystem::path path, PixelSize pixels)
        : Texture({1.f * pixels.width / PixelsPerUnit, 1.f * pixels.height / PixelsPerUnit}), path_(std::move(path)) {}

    Bitmap rasterize() const override {
        if (std::optional<Bitmap> bitmap = Bitmap::load(path_)) return *std::move(bitmap);
        reportResourceFault(path_.string(), "the picture cannot be decoded");
        return {1, 1};
    }

private:
    std::filesystem::path path_;
};

std::uint64_t lastId = 0;
StringMap<TexturePtr> cache;

TexturePtr openPicture(std::string_view file) {
    const std::optional<std::filesystem::path> path = files::find(file);
    const std::optional<PixelSize> pixels = path ? readPictureSize(*path) : std::nullopt;
    if (pixels) return std::make_shared<FileTexture>(*path, *pixels);
    reportResourceFault(file, path ? "not a PNG or JPEG picture" : "no such picture");
    return nullptr;
}

}  // namespace

// Counting up before use makes 1 the first id.
Texture::Texture(Size size) : id_(++lastId), size_(size) {}

TexturePtr loadTexture(std::string_view file) {
    return file.empty() ? nullptr : findOrAdd(cache, file, [file] { return openPicture(file); });
}

void clearTextureCache() {
    // Textures still held elsewhere live on; a later load makes a new one, with a new id.
    cache.clear();
}

}  // namespace engine
