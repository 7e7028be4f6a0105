// The window that a game is shown in, and the frame loop that runs it there.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Letterbox.h"
#include "engine/render/Bitmap.h"

union SDL_Event;

namespace engine {

/// How large a desktop window is, and whether it fills the screen, so that the next start can open it so again.
struct Placement {
    enum class State { Normal, Maximised, FullScreen };
    /// In window units, as the window last had it when neither maximised nor full screen.
    Size size;
    State state = State::Normal;
    bool operator==(const Placement&) const = default;
};

class Window {
public:
    enum class Kind {
        OnScreen,
        OffScreen,  ///< Needs no display, and is only good for `capture`.
    };

    /// Opens at the frame size of `attributes`, or as `placement` says within the screen. Throws std::runtime_error
    /// when the machine cannot give a window of that kind.
    Window(const ViewAttributes& attributes, Kind kind, Framing framing = Framing::Stretch,
           const std::optional<Placement>& placement = std::nullopt);
    ~Window();

    /// Runs frames at 60 a second and feeds them input, until the window is closed, destroyed or loses its display,
    /// or the director ends. While the window is minimised the application is in the background, and no frame runs.
    void run(Application& application);

    /// Draws every frame whole, and swaps it whole, for a graphics driver that shows parts of frames wrongly.
    void setDrawsWhole(bool drawsWhole);
    /// Hears the placement once it has settled after a change.
    void setPlacementListener(std::function<void(const Placement&)> listener);
    Placement getPlacement() const;

    /// Shows the running scene, unless it looks as it did.
    void present();

    /// What the window has drawn afresh since it opened, in areas of the whole frame.
    double getRedrawnArea() const;

    /// The running scene as it would be shown now.
    Bitmap capture();
    /// The canvas of the last `capture` drawn again whole, as if no frame had been kept: what it must have shown.
    Bitmap captureWhole();

private:
    struct State;

    void handle(const SDL_Event& event, Application& application);
    void handleWindowEvent(int event, Application& application);
    void quit();
    void drawWholeSoon();
    void followPlacement();
    void followTextField();
    bool drawFrame();
    void showFrame();
    Letterbox inWindowUnits() const;
    Vec2 toDesign(int x, int y) const;

    std::unique_ptr<State> state_;
};

}  // namespace engine
