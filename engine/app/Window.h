// The window that a game is shown in, and the frame loop that runs it there.
#pragma once

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Letterbox.h"
#include "engine/render/Bitmap.h"

union SDL_Event;

namespace engine {

class Window {
public:
    enum class Kind {
        OnScreen,
        OffScreen,  ///< Needs no display, and is only good for `capture`.
    };

    /// Throws std::runtime_error when the machine cannot give one.
    Window(const ViewAttributes& attributes, Kind kind, Framing framing = Framing::Stretch);
    ~Window();

    /// Runs frames at 60 a second and feeds them input, until the window is closed or the director ends.
    void run(Application& application);

    /// Shows the running scene, unless it looks as it did.
    void present();

    /// The running scene as it would be shown now.
    Bitmap capture();
    /// The canvas of the last `capture` drawn again whole, as if no frame had been kept: what it must have shown.
    Bitmap captureWhole();

private:
    struct State;

    void handle(const SDL_Event& event, Application& application);
    void followTextField();
    bool drawFrame();
    void showFrame();
    Letterbox inWindowUnits() const;
    Vec2 toDesign(int x, int y) const;

    std::unique_ptr<State> state_;
};

}  // namespace engine
