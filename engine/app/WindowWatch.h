// Notices that the game's window, or the display that shows it, has gone. Where the X window system shows the window,
// its library would otherwise end the process at the first call that touches either, and nothing would be saved.
#pragma once

union SDL_Event;
struct SDL_Window;

namespace engine {

/// One at a time: the X library's error handlers belong to the process, so a watch made while another lives notices
/// nothing (and says so in the log). Elsewhere than under X it notices nothing either.
class WindowWatch {
public:
    explicit WindowWatch(SDL_Window& window);
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    /// Gives the errors back to the handler from before. Best after SDL's video has closed, which may still meet the
    /// errors of a window that is gone.
    ~WindowWatch();

    /// For every event: a raw event of the window system may say that the window was destroyed.
    void note(const SDL_Event& event);

    /// Something else destroyed the window. Calls that touch it fail from now on, harmlessly.
    bool isWindowLost() const;
    /// The connection to the display is broken: nothing may be asked of SDL's video any more, not even to close.
    bool isDisplayLost() const;

private:
    bool isWatching_ = false;
};

}  // namespace engine
