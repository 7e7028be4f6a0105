// The program under test on the test's X display: the windows that it shows, and how it ends.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

/// While it stands, an X error passes unheard. The windows that the test lists may go at any moment, before it reads
/// them: an error about one means only that it has gone, where Xlib's own handler would end the test. Each request
/// made meanwhile waits for its reply, so that its error comes while this stands.
class GoneWindowsPass {
public:
    GoneWindowsPass() : previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~GoneWindowsPass() { XSetErrorHandler(previous_); }
    GoneWindowsPass(const GoneWindowsPass&) = delete;
    GoneWindowsPass& operator=(const GoneWindowsPass&) = delete;

private:
    XErrorHandler previous_;
};

/// The top-level windows that are shown.
inline std::vector<::Window> shownWindows(Display* display) {
    const GoneWindowsPass pass;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    std::vector<::Window> shown;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            shown.push_back(children[i]);
    }
    if (children) XFree(children);
    return shown;
}

/// The top-level window that a process has opened, once it is shown.
inline std::optional<::Window> windowOf(Display* display, pid_t pid) {
    const GoneWindowsPass pass;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    for (const ::Window window : shownWindows(display)) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        const bool isOwn = XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                              &items, &after, &value) == Success &&
                           value && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid;
        if (value) XFree(value);
        if (isOwn) return window;
    }
    return std::nullopt;
}

/// The title that the window shows, in UTF-8.
inline std::string titleOf(Display* display, ::Window window) {
    const GoneWindowsPass pass;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &items, &after,
                           &value) == Success &&
        value) {
        title.assign(reinterpret_cast<const char*>(value), items);
    }
    if (value) XFree(value);
    return title;
}

/// A top-level window that shows that title, whoever has opened it.
inline std::optional<::Window> windowTitled(Display* display, const std::string& title) {
    for (const ::Window window : shownWindows(display)) {
        if (titleOf(display, window) == title) return window;
    }
    return std::nullopt;
}

/// Asks the window to close, as a window manager does when its close button is pressed.
inline void askToClose(Display* display, ::Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

/// How the game ended within so many seconds: its exit code, or the signal that ended it, negated. Nothing when it
/// went on, and then it is killed.
inline std::optional<int> endWithin(pid_t game, int seconds) {
    for (int tries = 0; tries < seconds * 20; ++tries) {
        int status = 0;
        if (waitpid(game, &status, WNOHANG) == game) return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        usleep(50'000);
    }
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    return std::nullopt;
}
