// Chooses the frames that are drawn: every frame in which anything moves, and every other one while only ambient
// motion does (the looped drift, sway and breathing of the art), which then takes 30 steps a second on the screen.
// The game itself still steps 60 times a second; only the drawing of a screen at rest is spared.
#pragma once

#include <cstdint>

namespace engine {

class Canvas;

class AmbientPacer {
public:
    /// Ambient motion alone is drawn every this many frames.
    static constexpr int AmbientInterval = 2;

    /// Whether to draw the canvas of this frame; asked once a frame, once the canvas is built.
    bool shouldDraw(const Canvas& canvas);
    /// The next frame is drawn, whatever it shows: the window lost its picture.
    void drawNext() { drawsNext_ = true; }

private:
    std::uint64_t lastSteadyDigest_ = 0;
    int sinceDrawn_ = 0;
    bool drawsNext_ = true;
    bool wasHeld_ = false;
};

}  // namespace engine
