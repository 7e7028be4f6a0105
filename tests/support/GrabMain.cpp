// tenzari-grab: saves what an X display shows as a PNG, for trials of the game from outside it, and says whether the
// picture is lit.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/render/Bitmap.h"

namespace {

constexpr char Usage[] =
    "usage: tenzari-grab PICTURE.png\n"
    "Saves the screen of $DISPLAY and prints the share of its pixels that are not black.\n"
    "Exit code 1 when fewer than half of them are, 2 when the screen cannot be read.\n";

/// Darker than this in all three channels is black, as a screen that shows nothing is (or all but).
constexpr int Dark = 16;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "tenzari-grab: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display.get());
    XWindowAttributes attributes{};
    XGetWindowAttributes(display.get(), root, &attributes);
    // XDestroyImage is a macro, which cannot be handed over as a function.
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display.get(), root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap), destroy);
    if (!image) {
        std::fprintf(stderr, "tenzari-grab: cannot read the screen\n");
        return 2;
    }

    engine::Bitmap picture(attributes.width, attributes.height);
    long lit = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            engine::Color& color = picture.at(x, y);
            color = {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                     static_cast<std::uint8_t>(pixel), 255};
            lit += color.r >= Dark || color.g >= Dark || color.b >= Dark;
        }
    }
    if (!picture.savePng(argv[1])) {
        std::fprintf(stderr, "tenzari-grab: cannot write %s\n", argv[1]);
        return 2;
    }
    const double share = static_cast<double>(lit) / (static_cast<double>(picture.width) * picture.height);
    std::printf("%.1f%% of the %d x %d pixels are not black\n", share * 100, picture.width, picture.height);
    return share >= 0.5 ? EXIT_SUCCESS : EXIT_FAILURE;
}
