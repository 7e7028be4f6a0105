#include "engine/app/WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

#ifdef SDL_VIDEO_DRIVER_X11

// The X library is SDL's to load; its handlers are found in it at run time, so that nothing links to it.
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using IoErrorHandler = int (*)(Display*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using ExitHandler = void (*)(Display*, void*);
using SetExitHandler = void (*)(Display*, ExitHandler, void*);

/// What the handlers, which take no object of ours, work on. They run on the thread whose call failed, which need not
/// be the one that made or ends the watch, so what they read is atomic. The library is the watch's alone.
struct Watched {
    std::atomic<bool> isTaken = false;
    std::atomic<Display*> display = nullptr;
    std::atomic<::Window> window = 0;
    std::atomic<bool> windowLost = false;
    std::atomic<bool> displayLost = false;
    void* library = nullptr;
    SetErrorHandler setErrorHandler = nullptr;
    SetIoErrorHandler setIoErrorHandler = nullptr;
    std::atomic<SetExitHandler> setExitHandler = nullptr;
    std::atomic<ErrorHandler> previous = nullptr;
    std::atomic<IoErrorHandler> previousIo = nullptr;
};

Watched watched;

/// An error about the game's window means that something else destroyed it; so does any error after that, from the
/// calls that still refer to it, and any error about a window or drawable on another connection: SDL and the GL
/// driver speak to the window over connections of their own too, and they may name a window made beside it. Other
/// errors go where they went before: they are faults, and end the process.
int onError(Display* display, XErrorEvent* error) {
    const bool isAboutAWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (error->resourceid == watched.window || (watched.windowLost && (display == watched.display || isAboutAWindow))) {
        if (!watched.windowLost.exchange(true)) {
            logWarning("the window was destroyed under the game (X error %d)", static_cast<int>(error->error_code));
        }
        return 0;
    }
    const ErrorHandler previous = watched.previous;
    return previous ? previous(display, error) : 0;
}

/// The X library would end the process after these. Returning from both lets the call that failed return, and the
/// game end by its own path; the library answers every later call on the broken connection at once. SDL's second
/// connection breaks with the first.
void onConnectionLost(Display* /*display*/, void* /*unused*/) {
    if (!watched.displayLost.exchange(true)) logWarning("the display has gone");
}

int onIoError(Display* display) {
    if (display != watched.display) watched.setExitHandler.load()(display, onConnectionLost, nullptr);
    onConnectionLost(display, nullptr);
    return 0;
}

template <typename Call>
Call find(void* library, const char* name) {
    return reinterpret_cast<Call>(SDL_LoadFunction(library, name));
}

/// Takes the X library's handlers for the window that `info` names. False when the library does not offer them.
bool watch(const SDL_SysWMinfo& info) {
    watched.library = SDL_LoadObject("libX11.so.6");
    if (!watched.library) return false;
    watched.setErrorHandler = find<SetErrorHandler>(watched.library, "XSetErrorHandler");
    watched.setIoErrorHandler = find<SetIoErrorHandler>(watched.library, "XSetIOErrorHandler");
    watched.setExitHandler = find<SetExitHandler>(watched.library, "XSetIOErrorExitHandler");
    if (!watched.setErrorHandler || !watched.setIoErrorHandler) {
        SDL_UnloadObject(watched.library);
        watched.library = nullptr;
        return false;
    }
    watched.display = info.info.x11.display;
    watched.window = info.info.x11.window;
    watched.windowLost = false;
    watched.displayLost = false;
    watched.previous = watched.setErrorHandler(onError);
    // Older X libraries than 1.7 cannot be kept from ending the process when the display goes.
    if (watched.setExitHandler) {
        watched.previousIo = watched.setIoErrorHandler(onIoError);
        watched.setExitHandler.load()(watched.display, onConnectionLost, nullptr);
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

#endif

}  // namespace

WindowWatch::WindowWatch(SDL_Window& window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // A second would take the first's handlers for those from before, and hand every error back to itself forever.
    if (watched.isTaken.exchange(true)) {
        logWarning("another window is watched already: this one's loss will not be noticed");
        return;
    }
    isWatching_ = watch(info);
    if (!isWatching_) watched.isTaken = false;
#else
    static_cast<void>(window);
#endif
}

WindowWatch::~WindowWatch() {
#ifdef SDL_VIDEO_DRIVER_X11
    if (!isWatching_) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    watched.setErrorHandler(watched.previous);
    if (watched.setExitHandler) watched.setIoErrorHandler(watched.previousIo);
    watched.display = nullptr;
    watched.window = 0;
    SDL_UnloadObject(watched.library);
    watched.library = nullptr;
    watched.isTaken = false;
#endif
}

void WindowWatch::note(const SDL_Event& event) {
#ifdef SDL_VIDEO_DRIVER_X11
    if (!isWatching_ || event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& raw = event.syswm.msg->msg.x11.event;
    if (raw.type == DestroyNotify && raw.xdestroywindow.window == watched.window && !watched.windowLost.exchange(true))
        logWarning("the window was destroyed under the game");
#else
    static_cast<void>(event);
#endif
}

bool WindowWatch::isWindowLost() const {
#ifdef SDL_VIDEO_DRIVER_X11
    return isWatching_ && (watched.windowLost || watched.displayLost);
#else
    return false;
#endif
}

bool WindowWatch::isDisplayLost() const {
#ifdef SDL_VIDEO_DRIVER_X11
    return isWatching_ && watched.displayLost;
#else
    return false;
#endif
}

}  // namespace engine
