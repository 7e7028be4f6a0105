/*
 * Renders SVG text to PNG or JPEG files. `renderPicture` takes the document through a `Bitmap`:
 * `rasterise` draws it with librsvg and cairo and undoes the premultiplied alpha, `bleed` colours
 * the clear pixels near shapes, and `save` encodes the result. `pictureJob` wraps this for the
 * parallel build, where each call works on its own data.
 */
#include "tools/assets/Picture.h"

#include <librsvg/rsvg.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assets {
namespace {

// The contact sheet halves pixel sizes to get back to units, so its factor must change along with
// this one.
constexpr double PixelsPerUnit = 2;
constexpr int BleedPixels = 3;

template <typename T>
using Owned = std::unique_ptr<T, decltype(&g_object_unref)>;

/// Red, green, blue and straight alpha.
using Pixel = std::array<uint8_t, 4>;

// Pixels run row by row from the top without padding, so the one at x, y has the index y * width +
// x.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

// Takes ownership of `error`, which may be null. The exception copies the message before the error
// is freed.
[[noreturn]] void fail(GError* error) {
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw std::runtime_error(error ? error->message : "cannot render");
}

// Cairo stores colours multiplied by alpha, so each is divided again with rounding: red 64 at
// alpha 128 becomes (64 * 255 + 64) / 128 = 128. Clear pixels return early, as they would divide
// by zero.
Pixel unpremultiplied(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        return static_cast<uint8_t>(((argb >> shift & 255) * 255 + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

Bitmap rasterise(std::string_view svg) {
    GError* error = nullptr;
    // The stream reads `svg` in place without owning it, so the text must stay alive until loading
    // ends.
    const Owned<GInputStream> stream(
        g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr), g_object_unref);
    const Owned<RsvgHandle> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error),
        g_object_unref);
    if (!handle) fail(error);

    RsvgRectangle viewport{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &viewport.width, &viewport.height)) {
        throw std::runtime_error("the document has no size");
    }
    Bitmap bitmap;
    // Rounds up so that a fraction of a pixel is not cut off: 10.3 units make 20.6 and thus 21
    // pixels.
    bitmap.width = static_cast<int>(std::ceil(viewport.width * PixelsPerUnit));
    bitmap.height = static_cast<int>(std::ceil(viewport.height * PixelsPerUnit));

    // Starts out fully clear. The surface draws straight into this buffer, which therefore has to
    // outlive it.
    std::vector<uint32_t> argb(static_cast<size_t>(bitmap.width) * bitmap.height);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32,
                                            bitmap.width, bitmap.height, bitmap.width * 4),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(context.get(), PixelsPerUnit, PixelsPerUnit);
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) fail(error);
    // Finishes pending drawing before the buffer is read directly.
    cairo_surface_flush(surface.get());

    bitmap.pixels.reserve(argb.size());
    for (const uint32_t pixel : argb) bitmap.pixels.push_back(unpremultiplied(pixel));
    return bitmap;
}

/// Gives clear pixels the colour of their neighbours. The engine filters straight alpha, and would otherwise draw a
/// dark fringe around every shape.
void bleed(Bitmap& bitmap) {
    const auto width = static_cast<size_t>(bitmap.width);
    const size_t count = bitmap.pixels.size();
    std::vector<uint8_t> coloured(count);
    // Kept apart from alpha, because filled pixels stay clear but must pass their colour on in the
    // next pass.
    for (size_t at = 0; at < count; ++at) coloured[at] = bitmap.pixels[at][3] != 0;

    for (int pass = 0; pass < BleedPixels; ++pass) {
        // Reading from a copy limits each pass to one pixel. Otherwise a colour would run on to
        // the right and down within a single scan.
        const std::vector<uint8_t> before = coloured;
        for (size_t at = 0; at < count; ++at) {
            if (before[at]) continue;
            const size_t x = at % width;
            // A step past the top wraps around to a huge index, and is skipped like one past the bottom.
            for (const size_t neighbour :
                 {x > 0 ? at - 1 : count, x + 1 < width ? at + 1 : count, at - width, at + width}) {
                if (neighbour >= count || !before[neighbour]) continue;
                bitmap.pixels[at] = bitmap.pixels[neighbour];
                bitmap.pixels[at][3] = 0;
                coloured[at] = 1;
                break;
            }
        }
    }
}

void save(const Bitmap& bitmap, const std::filesystem::path& file) {
    // The pixbuf borrows the pixels, so `bitmap` must outlive it.
    const Owned<GdkPixbuf> pixbuf(
        gdk_pixbuf_new_from_data(bitmap.pixels.data()->data(), GDK_COLORSPACE_RGB, TRUE, 8, bitmap.width, bitmap.height,
                                 bitmap.width * 4, nullptr, nullptr),
        g_object_unref);
    GError* error = nullptr;
    const bool saved = file.extension() == ".jpg"
                           ? gdk_pixbuf_save(pixbuf.get(), file.c_str(), "jpeg", &error, "quality", "92", nullptr)
                           : gdk_pixbuf_save(pixbuf.get(), file.c_str(), "png", &error, "compression", "3", nullptr);
    if (!saved) fail(error);
}

}  // namespace

// Inserts `body` unescaped, so it must be valid SVG markup. Its texts inherit the font set here.
std::string svgDocument(double width, double height, std::string_view body) {
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width=")" << width
        << R"(" height=")" << height << R"(" font-family="LXGW WenKai" font-weight="bold">)" << body << "</svg>";
    return std::move(svg).str();
}

void renderPicture(std::string_view svg, const std::filesystem::path& file) {
    Bitmap bitmap = rasterise(svg);
    // `save` takes the address of the first pixel, so there must be one.
    if (bitmap.pixels.empty()) throw std::runtime_error("the picture is empty");
    bleed(bitmap);
    save(bitmap, file);
}

Job pictureJob(std::string output, std::string svg) {
    // The document is both the input to hash and a copy held by the function, since the job runs
    // later.
    return {{output}, svg, [output, svg](const std::filesystem::path& res) { renderPicture(svg, res / output); }};
}

}  // namespace assets
