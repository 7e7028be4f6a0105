// What a game gives the engine in order to be run.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

/// The window and the rendering surface that a game asks for.
struct ViewAttributes {
    std::string title;
    Size frameSize;
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 0;
    int stencilBits = 0;
    /// A picture tiled around the design area when a window of another shape keeps the design's shape.
    std::string surround;
};

class Application {
public:
    virtual ~Application() = default;

    /// Asked before there is a window.
    virtual ViewAttributes getViewAttributes() const = 0;
    /// Called once the director stands. False ends the program.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

/// The start hook. The game defines it, and the host calls it once.
std::unique_ptr<Application> createApplication();

}  // namespace engine
