/*
 * Puts parts of the back buffer on the screen through a GLX extension whose calls are looked up at
 * run time. `find` tests the renderer, the video driver, the current context and the extension in
 * turn, and gives null as soon as one does not fit. What it gathers belongs to the context current
 * at that moment, which is why the presenter looks again after a device reset. `show` then needs
 * only the display, the drawable and two of the calls.
 */
#include "engine/render/WindowCopy.h"

#include <SDL.h>

#include <cstring>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// The few calls of the X window system's GL binding that this needs, found at run time, so that nothing links to it.
using XDisplay = void;
using XDrawable = unsigned long;
using GetDisplay = XDisplay* (*)();
using GetDrawable = XDrawable (*)();
using GetContext = void* (*)();
using QueryContext = int (*)(XDisplay*, void*, int, int*);
using QueryExtensions = const char* (*)(XDisplay*, int);
using QueryDrawable = void (*)(XDisplay*, XDrawable, int, unsigned*);
using CopySubBuffer = void (*)(XDisplay*, XDrawable, int, int, int, int);
using GetString = const unsigned char* (*)(unsigned);

constexpr int ScreenOfContext = 0x800C;
constexpr int DrawableWidth = 0x801D;
constexpr int DrawableHeight = 0x801E;
constexpr unsigned RendererName = 0x1F01;

template <typename Call>
Call find(const char* name) {
    // A name that cannot be found gives null, which the callers test before calling.
    return reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
}

// Compares whole words, since one extension's name can be the beginning of another's. A null list
// counts as empty.
bool hasWord(const char* list, std::string_view word) {
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == word) return true;
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return false;
}

// Looks for a part of the name, because drivers add details such as versions around it. Without a
// name the answer is no, and the frame is then kept in a texture.
bool drawsInSoftware(GetString getString) {
    const auto* name = reinterpret_cast<const char*>(getString ? getString(RendererName) : nullptr);
    if (!name) return false;
    const std::string_view renderer(name);
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (renderer.find(software) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

struct WindowCopy::Calls {
    XDisplay* display = nullptr;
    XDrawable drawable = 0;
    CopySubBuffer copy = nullptr;
    QueryDrawable query = nullptr;
};

WindowCopy::WindowCopy(std::unique_ptr<Calls> calls) : calls_(std::move(calls)) {}

WindowCopy::~WindowCopy() = default;

std::unique_ptr<WindowCopy> WindowCopy::find(SDL_Renderer& target) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&target, &info) != 0 || !info.name || std::string_view(info.name) != "opengl") return {};
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 || !SDL_GL_GetCurrentContext()) return {};
    // The qualification is needed: inside this member function a plain `find` would mean
    // `WindowCopy::find`.
    const auto getDisplay = engine::find<GetDisplay>("glXGetCurrentDisplay");
    const auto getDrawable = engine::find<GetDrawable>("glXGetCurrentDrawable");
    const auto getContext = engine::find<GetContext>("glXGetCurrentContext");
    const auto queryContext = engine::find<QueryContext>("glXQueryContext");
    const auto queryExtensions = engine::find<QueryExtensions>("glXQueryExtensionsString");
    auto calls = std::make_unique<Calls>();
    calls->copy = engine::find<CopySubBuffer>("glXCopySubBufferMESA");
    calls->query = engine::find<QueryDrawable>("glXQueryDrawable");
    if (!getDisplay || !getDrawable || !getContext || !queryContext || !queryExtensions || !calls->copy ||
        !calls->query) {
        return {};
    }
    // SDL may have made the context with another binding than this one: then none of it is current.
    calls->display = getDisplay();
    calls->drawable = getDrawable();
    void* const context = getContext();
    int screen = 0;
    // The order matters: the handles are tested before they are passed on, and `queryContext`,
    // which returns 0 on success, fills in the screen whose extensions are listed. The list must
    // be asked even though the call was found, as GLX can give an address for a function that the
    // display does not support.
    if (!calls->display || !calls->drawable || !context ||
        queryContext(calls->display, context, ScreenOfContext, &screen) != 0 ||
        !hasWord(queryExtensions(calls->display, screen), "GLX_MESA_copy_sub_buffer") ||
        !drawsInSoftware(engine::find<GetString>("glGetString"))) {
        return {};
    }
    // The constructor is private, so `std::make_unique` cannot reach it.
    return std::unique_ptr<WindowCopy>(new WindowCopy(std::move(calls)));
}

bool WindowCopy::show(const std::vector<PixelRect>& rects, PixelSize frame) const {
    // A rectangle beyond the back buffer is an error of the window system, which ends the program.
    unsigned width = 0;
    unsigned height = 0;
    calls_->query(calls_->display, calls_->drawable, DrawableWidth, &width);
    calls_->query(calls_->display, calls_->drawable, DrawableHeight, &height);
    // A query that writes nothing leaves 0, which does not match a real frame either; the
    // presenter then swaps the whole window instead.
    if (std::cmp_not_equal(width, frame.width) || std::cmp_not_equal(height, frame.height)) return false;
    // The binding counts rows from the bottom.
    for (const PixelRect& rect : rects) {
        // In a frame 600 high, a rectangle at y 100 with height 50 starts at row 600 - 100 - 50 =
        // 450 from the bottom.
        calls_->copy(calls_->display, calls_->drawable, rect.x, frame.height - rect.y - rect.height, rect.width,
                     rect.height);
    }
    // Also true for an empty list, so a frame with nothing new to show causes no swap.
    return true;
}

}  // namespace engine
