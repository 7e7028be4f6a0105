/*
 * Runs the game inside the test process and moves it on frame by frame. The constructor puts the
 * driver's own clock, log sink and random seed into the engine and starts a test server on the
 * same clock; a launch then builds the host on that server and a data folder. Waiting comes down
 * to step(), which lets requests finish, moves the calendar and runs one frame, so game time does
 * not hang on the machine's speed. What cannot be done ends in giveUp(), which throws with the
 * texts on the screen.
 */
#include "tests/support/GameDriver.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "data/Registries.h"
#include "data/TutorialFlags.h"
#include "desktop/Host.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/net/HttpClient.h"
#include "framework/AppHooks.h"
#include "framework/CScene.h"
#include "online/LoginScene.h"

namespace {

constexpr int FramesPerSecond = 60;
const std::filesystem::path BuildDir = TENZARI_BUILD_DIR;

#ifdef __SANITIZE_ADDRESS__
constexpr bool TakesPictures = false;  // The graphics driver is not clean under the sanitizers.
#else
constexpr bool TakesPictures = true;
#endif

// Rounds to the nearest frame, as a product just under a whole number would otherwise lose one:
// 0.55 s gives 33 frames, 0.25 s gives 15.
int toFrames(float seconds) {
    return static_cast<int>(std::lround(seconds * FramesPerSecond));
}

void skipTutorial() {
    for (const auto& flag :
         {tutorial::StoryDue, tutorial::NamingDue, tutorial::TavernIsNew, tutorial::ExplorationIsNew}) {
        flag.set(false);
    }
    tutorial::HasFirstHero.set(true);
}

/// Empty when the two pictures are alike pixel for pixel; else how many pixels differ, where, and by how much.
std::string differenceBetween(const engine::Bitmap& one, const engine::Bitmap& other) {
    if (one.width != other.width || one.height != other.height) {
        return engine::format("in size, %d x %d against %d x %d", one.width, one.height, other.width, other.height);
    }
    int differing = 0;
    int most = 0;
    // The bounds start inside out, so that the first differing pixel sets them all: a single one
    // at (3, 5) gives left and right 3, top and bottom 5.
    int left = one.width;
    int right = -1;
    int top = one.height;
    int bottom = -1;
    for (int y = 0; y < one.height; ++y) {
        for (int x = 0; x < one.width; ++x) {
            const engine::Color p = one.at(x, y);
            const engine::Color q = other.at(x, y);
            if (p == q) continue;
            ++differing;
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (differing == 0) return "";
    return engine::format("in %d pixels from (%d, %d) to (%d, %d) from the top left, by up to %d in 255", differing,
                          left, top, right, bottom, most);
}

/// The campaign's guide has no flag to clear, and most tests want to start with no stage won.
void keepGuidesAway() {
    // Puts this one hook back to what a fresh AppHooks holds, and leaves the others as they are.
    appHooks().addTutorialOverlay = AppHooks().addTutorialOverlay;
}

}  // namespace

GameDriver::GameDriver() : GameDriver(std::filesystem::path()) {}

// An empty path means a temporary folder and the fixed start time. The clock and the log sink are
// in place before the server is made.
GameDriver::GameDriver(const std::filesystem::path& dataDir) : home_(dataDir) {
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    engine::seedRandom(1);
    engine::setDeviceClock([this] { return clock_.load(); });
    // Resource faults go to a list of their own, so that takeResourceFaults() can hand them over
    // without the ordinary lines.
    engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
        (level == engine::LogLevel::ResourceFault ? faults_ : logLines_).push_back(line);
    });
    if (home_.empty()) {
        server_ = std::make_unique<TestServer>(folder_.path() / "server", clock_);
    } else {
        // Set before the server is made, so that it does not begin at StartTime.
        clock_ = std::time(nullptr);
        server_ = std::make_unique<TestServer>(home_ / "server", clock_, "");
    }
}

GameDriver::~GameDriver() {
    // Comes first, so that what the game logs or asks of the clock while it ends still finds this
    // driver. The functions given to the engine hold `this` and must be gone before the members
    // are.
    quit();
    appHooks() = {};
    engine::setLogSink({});
    engine::setDeviceClock({});
    engine::setRandomSource({});
}

void GameDriver::launch(std::string_view device) {
    quit();
    // Set after the old game has quit and before the host is made, because dataDir() builds the
    // folder's path from it.
    device_ = device;
    host_ = std::make_unique<desktop::Host>(
        desktop::Installation{BuildDir / "release", dataDir(), server_->url(), server_->salt()});
    // Set between making the host and launching, so that sounds started by the launch are noted
    // too.
    Director::get().audio().setListener([this](std::string_view file) { sounds_.emplace_back(file); });
    if (!host_->getApplication().launch()) throw std::runtime_error("the game did not launch");
    if (skipsTutorial_) keepGuidesAway();
}

void GameDriver::launchToLogin(std::string_view device) {
    launch(device);
    waitUntil([] { return screen::findOfType<LoginScene>() != nullptr; }, 10, "the login screen");
    settle();
}

void GameDriver::enterGame(std::string_view device) {
    // launch() reads this, so it has to be set first. It stays set, so later launches by this
    // driver keep the guide away as well.
    skipsTutorial_ = true;
    launchToLogin(device);
    if (tutorial::StoryDue.get()) skipTutorial();
    // Asked first, because tap() would throw if the notice did not turn up.
    if (isShown("NewVersion")) tap("Button_2231");
    tapText("开始游戏");
    waitForScene(scene::MainCity);
    runningScene()->removeChildByTag(PopupLayer);  // The day's challenge tokens, from the arena's level on.
}

void GameDriver::quit() {
    // With no game running there is nothing to do, so launch() and the destructor can call this at
    // any time.
    if (!host_) return;
    resetGameData();
    host_.reset();
}

void GameDriver::open(std::string_view sceneName) {
    // Shared with the callback rather than captured by reference: if the wait throws, the callback
    // may still be pending after this function's variables are gone.
    const auto opened = std::make_shared<bool>(false);
    GoToScene(sceneName, [opened](Node&) { *opened = true; });
    waitUntil([opened] { return *opened; }, 1, "the screen " + std::string(sceneName));
    settle();
}

// For the name "Hero" and the row {"id":1} it writes {"Hero":[{"id":1}]} to Hero.json. The data is
// reset after the write, so that the old rows are not used any longer.
void GameDriver::useTable(std::string_view name, std::string_view rows) {
    const std::string table(name);
    engine::files::write(dataDir() / "download/Json" / (table + ".json"),
                         "{\"" + table + "\":[" + std::string(rows) + "]}");
    resetGameData();
}

void GameDriver::step(int frames) {
    for (; frames > 0; --frames) {
        while (!Director::get().http().isIdle()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        // The count carries over from call to call: two calls of 30 frames make one second. The
        // clock moves before the frame runs, so the 60th frame already sees the new second.
        if (++framesIntoSecond_ == FramesPerSecond) {
            framesIntoSecond_ = 0;
            ++clock_;
        }
        Director::get().step();
    }
}

void GameDriver::wait(float seconds) {
    step(toFrames(seconds));
}

void GameDriver::settle() {
    wait(0.55f);
    // Runs the drawing code even in tests that take no picture.
    drawUnseen();
}

// The condition is tried before the first frame and again after the last: one second allows 60
// frames and 61 tries. With 0 seconds it is tried once and no frame runs.
void GameDriver::waitUntil(const std::function<bool()>& condition, float seconds, std::string_view what) {
    for (int framesLeft = toFrames(seconds); !condition(); step()) {
        if (framesLeft-- == 0) giveUp("waited in vain for " + std::string(what));
    }
}

void GameDriver::waitForText(std::string_view text, float seconds) {
    waitUntil([&] { return shows(text); }, seconds, "the text " + std::string(text));
}

void GameDriver::waitForScene(std::string_view sceneName, float seconds) {
    waitUntil([&] { return NowScene.get() == sceneName; }, seconds, "the screen " + std::string(sceneName));
}

Node* GameDriver::findNode(std::string_view path) {
    const std::vector<Node*>& layers = runningScene()->getDrawOrder();
    // Goes from the layer drawn last, which lies on top, down to the first.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const std::vector<Node*> matches = screen::findAll(path, *layer);
        if (!matches.empty()) return matches.front();
    }
    giveUp("nothing is shown at " + std::string(path));
}

void GameDriver::drawUnseen() {
    engine::Canvas canvas;
    Director::get().draw(canvas, DesignSize);
}

void GameDriver::screenshot(std::string_view name) {
    if (!TakesPictures) return drawUnseen();
    // Made at the first picture and then kept, since capture() builds on the picture before.
    if (!window_) {
        window_ = std::make_unique<engine::Window>(host_->getApplication().getViewAttributes(),
                                                   engine::Window::Kind::OffScreen);
    }
    const std::filesystem::path file = BuildDir / "screens" / (std::string(name) + ".png");
    const engine::Bitmap shown = window_->capture();
    if (!shown.savePng(file)) giveUp("cannot write " + file.string());
    // The window drew only what changed since its last picture: the same canvas drawn whole must look the same.
    const engine::Bitmap whole = window_->captureWhole();
    const std::filesystem::path wholeFile = BuildDir / "screens" / (std::string(name) + "-whole.png");
    const std::string difference = differenceBetween(shown, whole);
    if (difference.empty()) {
        // With an error code, a file that is not there does not throw.
        std::error_code ignored;
        std::filesystem::remove(wholeFile, ignored);  // Left by an earlier run that failed.
        return;
    }
    // Written only on a difference, so that the two pictures can be laid side by side.
    whole.savePng(wholeFile);
    giveUp(file.string() + ", drawn by its changes, differs from " + wholeFile.string() + ", drawn whole, " +
           difference);
}

void GameDriver::giveUp(const std::string& reason) const {
    throw std::runtime_error(reason + "\n  on " + NowScene.get() + ", which shows: " + screen::allText());
}

void GameDriver::giveUpOnClass(std::string_view path) const {
    giveUp(std::string(path) + " is of another class");
}
