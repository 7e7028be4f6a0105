#include "engine/render/WindowCopy.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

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
using CopySubBuffer = void (*)(XDisplay*, XDrawable, int, int, int, int);
using GetString = const unsigned char* (*)(unsigned);

constexpr int ScreenOfContext = 0x800C;
constexpr unsigned RendererName = 0x1F01;

template <typename Call>
Call find(const char* name) {
    return reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
}

bool hasWord(const char* list, std::string_view word) {
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == word) return true;
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return false;
}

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
};

WindowCopy::WindowCopy(std::unique_ptr<Calls> calls) : calls_(std::move(calls)) {}

WindowCopy::~WindowCopy() = default;

std::unique_ptr<WindowCopy> WindowCopy::find(SDL_Renderer& target) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&target, &info) != 0 || !info.name || std::string_view(info.name) != "opengl") return {};
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 || !SDL_GL_GetCurrentContext()) return {};
    const auto getDisplay = engine::find<GetDisplay>("glXGetCurrentDisplay");
    const auto getDrawable = engine::find<GetDrawable>("glXGetCurrentDrawable");
    const auto getContext = engine::find<GetContext>("glXGetCurrentContext");
    const auto queryContext = engine::find<QueryContext>("glXQueryContext");
    const auto queryExtensions = engine::find<QueryExtensions>("glXQueryExtensionsString");
    auto calls = std::make_unique<Calls>();
    calls->copy = engine::find<CopySubBuffer>("glXCopySubBufferMESA");
    if (!getDisplay || !getDrawable || !getContext || !queryContext || !queryExtensions || !calls->copy) return {};
    // SDL may have made the context with another binding than this one: then none of it is current.
    calls->display = getDisplay();
    calls->drawable = getDrawable();
    void* const context = getContext();
    int screen = 0;
    if (!calls->display || !calls->drawable || !context ||
        queryContext(calls->display, context, ScreenOfContext, &screen) != 0 ||
        !hasWord(queryExtensions(calls->display, screen), "GLX_MESA_copy_sub_buffer") ||
        !drawsInSoftware(engine::find<GetString>("glGetString"))) {
        return {};
    }
    return std::unique_ptr<WindowCopy>(new WindowCopy(std::move(calls)));
}

void WindowCopy::show(const std::vector<PixelRect>& rects, int windowHeight) const {
    // The binding counts rows from the bottom.
    for (const PixelRect& rect : rects) {
        calls_->copy(calls_->display, calls_->drawable, rect.x, windowHeight - rect.y - rect.height, rect.width,
                     rect.height);
    }
}

}  // namespace engine
