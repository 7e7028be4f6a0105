// The desktop program.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "desktop/Host.h"
#include "desktop/Options.h"
#include "desktop/PackagedFolder.h"
#include "desktop/StartFailure.h"
#include "desktop/WindowState.h"
#include "engine/app/Display.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

namespace {

// The order of the locals matters: they are destroyed in reverse, so the window goes before the
// host that owns the application it shows, and the path outlives the window.
int play(const desktop::Options& options) {
    if (!options.serverUrl.empty() && !std::getenv("TENZARI_SIGN_SALT")) {
        engine::logWarning("TENZARI_SIGN_SALT is not set; a server with another salt will refuse this game");
    }
    engine::seedRandom(std::random_device()());
    const std::filesystem::path programDir = std::filesystem::canonical("/proc/self/exe").parent_path();
    // The empty fourth field leaves the choice of salt to the host. Building the host also takes
    // the folder's lock, so a second game on the same save stops here, before it opens a window.
    desktop::Host host(
        {desktop::findPackagedDir(programDir), options.dataDir, options.serverUrl, {}, options.downloadUrl});

    engine::Application& application = host.getApplication();
    // Thrown and not returned, so that main reports it like other failures to start.
    if (const auto reason = engine::whyNoDisplay()) throw std::runtime_error("cannot reach the display: " + *reason);
    // A desktop window can take any shape; the game keeps its own inside it.
    const std::filesystem::path windowState = desktop::windowStatePath(options.dataDir);
    engine::Window window(application.getViewAttributes(), engine::Window::Kind::OnScreen, engine::Framing::KeepShape,
                          desktop::loadWindowState(windowState));
    if (desktop::drawsWholeFrames()) window.setDrawsWhole(true);
    // The listener keeps a reference to windowState, which must stay alive as long as the window
    // can call it.
    window.setPlacementListener(
        [&windowState](const engine::Placement& placement) { desktop::saveWindowState(windowState, placement); });
    engine::Director::get().audio().openDevice();
    if (!application.launch()) return EXIT_FAILURE;
    window.run(application);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const desktop::Options options = desktop::parseOptions({argv + 1, argv + argc});
        if (!options.wantsHelp) return play(options);
        std::fputs(desktop::Usage, stdout);
        return EXIT_SUCCESS;
    } catch (const std::invalid_argument& error) {
        // This handler has to come first, since std::invalid_argument is a std::exception too. A
        // mistyped option thus gets the usage text and code 2, while a save locked by another game
        // goes to the message box.
        std::fprintf(stderr, "tenzari: %s\n\n%s", error.what(), desktop::Usage);
        return 2;
    } catch (const std::exception& error) {
        return desktop::reportStartFailure(error.what());
    }
}
