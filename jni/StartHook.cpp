// The engine's start hook.
#include "AppDelegate.h"
#include "engine/base/Log.h"

// Gives the caller ownership of a new AppDelegate as its application.
std::unique_ptr<engine::Application> engine::createApplication() {
    logDebug("main: creating the application delegate");
    return std::make_unique<AppDelegate>();
}
