/*
 * Decodes picture files into RGBA pixels, halves or greys them in memory, and writes them out as
 * PNG. Loading and saving go through SDL surfaces, while the size query parses the first bytes of
 * the file itself. Failures come back as an empty optional or false.
 */
#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <array>
#include <fstream>

#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

constexpr int BytesPerPixel = sizeof(Color);

int readBigEndian(std::istream& stream, int bytes) {
    // Past the end `get` yields -1, which counts as 0xFF here, so a caller must test the stream
    // before using the value.
    unsigned value = 0;
    while (bytes-- > 0) value = value << 8 | (stream.get() & 0xFF);
    return static_cast<int>(value);
}

PixelSize readPngSize(std::istream& stream) {
    // The 8 bytes of signature and the first chunk's length and type, 4 each, come before the
    // width.
    stream.seekg(16);
    const int width = readBigEndian(stream, 4);
    return {width, readBigEndian(stream, 4)};
}

/// Skips from segment to segment up to the start of the frame.
PixelSize readJpegSize(std::istream& stream) {
    // Any other byte where a marker should start ends the search with an empty size, which
    // `readPictureSize` turns into nullopt.
    while (stream.get() == 0xFF) {
        const int marker = stream.get();
        const int length = readBigEndian(stream, 2);
        if (marker >= 0xC0 && marker <= 0xC2) {
            stream.ignore(1);
            const int height = readBigEndian(stream, 2);
            return {readBigEndian(stream, 2), height};
        }
        // The length counts its own two bytes, already read.
        stream.ignore(length - 2);
    }
    return {};
}

/// Weighs by alpha, so that what is invisible does not darken the edges.
Color average(const std::array<Color, 4>& block) {
    const int alpha = block[0].a + block[1].a + block[2].a + block[3].a;
    const auto channel = [&](std::uint8_t Color::*member) {
        int sum = 0;
        // Without any alpha the weighted mean would divide by zero.
        if (alpha == 0 || alpha == 4 * 255) {
            for (const Color& pixel : block) sum += pixel.*member;
            return static_cast<std::uint8_t>((sum + 2) / 4);
        }
        // One opaque pixel of red 200 among three clear black ones gives 200 * 255 / 255 = 200,
        // where a plain mean would give 50.
        for (const Color& pixel : block) sum += pixel.*member * pixel.a;
        return static_cast<std::uint8_t>(sum / alpha);
    };
    return {channel(&Color::r), channel(&Color::g), channel(&Color::b), static_cast<std::uint8_t>((alpha + 2) / 4)};
}

}  // namespace

Bitmap::Bitmap(int columns, int rows, Color fill)
    : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill) {}

Bitmap Bitmap::halved() const {
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        // An odd last row or column is averaged with itself: at width 5, x = 2 reads column 4
        // twice.
        const int below = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int right = std::min(2 * x + 1, width - 1);
            half.at(x, y) = average({at(2 * x, 2 * y), at(right, 2 * y), at(2 * x, below), at(right, below)});
        }
    }
    return half;
}

void Bitmap::turnGrey() {
    for (Color& pixel : pixels) {
        // The weights add up to 256, so white stays 255 after the shift.
        pixel.r = pixel.g = pixel.b = static_cast<std::uint8_t>((77 * pixel.r + 150 * pixel.g + 29 * pixel.b) >> 8);
    }
}

std::optional<Bitmap> Bitmap::load(const std::filesystem::path& file) {
    SdlPtr<SDL_Surface> surface(IMG_Load(file.c_str()));
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) return std::nullopt;
    Bitmap bitmap(surface->w, surface->h);
    // The surface's rows may be padded, so its pitch is passed apart from the bitmap's tight one.
    SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), bitmap.width * BytesPerPixel);
    return bitmap;
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // The surface borrows the pixels and does not free them.
    const SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(pixels.data()), width, height, 32, width * BytesPerPixel, SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

std::optional<PixelSize> readPictureSize(const std::filesystem::path& file) {
    constexpr int PngSignature = 0x8950;
    constexpr int JpegSignature = 0xFFD8;
    std::ifstream stream(file, std::ios::binary);
    const int signature = readBigEndian(stream, 2);
    PixelSize size;
    if (signature == PngSignature) size = readPngSize(stream);
    if (signature == JpegSignature) size = readJpegSize(stream);
    if (!stream || size.width <= 0 || size.height <= 0) return std::nullopt;
    return size;
}

}  // namespace engine
