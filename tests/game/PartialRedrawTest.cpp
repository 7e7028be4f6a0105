// A frame drawn by its changes alone looks as the same frame drawn whole, on screens that never stand still.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"
#include "framework/Navigation.h"
#include "framework/SceneNames.h"
#include "tests/battle/LineUps.h"
#include "tests/battle/WatchedBattle.h"
#include "tests/support/GameTest.h"
#include "tests/support/RichSave.h"

namespace {

using engine::Bitmap;

constexpr int Width = 1048;
constexpr int Height = 640;

/// The windows are drawn in by the same driver as the game's window: off the screen, or on the display that the
/// environment names.
struct VideoSystem {
    explicit VideoSystem(bool onScreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, onScreen ? "x11" : "offscreen", SDL_HINT_OVERRIDE);
        isUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    bool isUp = false;
};

struct Window {
    explicit Window(int x)
        : window(SDL_CreateWindow("", x, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS)),
          sdl(window ? SDL_CreateRenderer(window.get(), -1, 0) : nullptr) {
        if (sdl) renderer.emplace(*sdl);
    }
    engine::SdlPtr<SDL_Window> window;
    engine::SdlPtr<SDL_Renderer> sdl;
    std::optional<engine::Renderer> renderer;
};

int countDiffering(const Bitmap& one, const Bitmap& other) {
    if (one.pixels.size() != other.pixels.size()) return -1;
    int differing = 0;
    for (std::size_t i = 0; i < one.pixels.size(); ++i) differing += one.pixels[i] == other.pixels[i] ? 0 : 1;
    return differing;
}

template <bool OnScreen>
class Redraw : public ColdStartTest {
protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "The graphics driver is not clean under the sanitizers.";
#endif
        if (OnScreen && !video_.isUp) GTEST_SKIP() << "No display: " << SDL_GetError();
        ASSERT_TRUE(partialWindow_.renderer && wholeWindow_.renderer) << SDL_GetError();
        partial_ = &*partialWindow_.renderer;
        whole_ = &*wholeWindow_.renderer;
        whole_->setRedrawsAll(true);
    }

    /// Plays, and after each frame from `first` on compares what the two renderers hold, and what the screen shows.
    void playAndCompare(int frames, const std::string& what, int first = 0) {
        for (int frame = 0; frame < frames; ++frame) {
            step();
            drawBoth();
            if (frame < first) continue;
            const Bitmap whole = whole_->readPixels();
            ASSERT_EQ(countDiffering(partial_->readPixels(), whole), 0) << what << ", frame " << frame;
            if (OnScreen) {
                ASSERT_EQ(countDiffering(readScreen(), whole), 0) << what << " on the screen, frame " << frame;
            }
        }
    }

    void drawBoth() {
        Director::get().draw(canvas_, size_);
        for (engine::Renderer* renderer : {partial_, whole_}) {
            renderer->draw(canvas_);
            renderer->showFrame({{}, size_});
            renderer->present();
        }
    }

    /// On the screen, whether the frame is kept in the window, as it must be where CTest gives a display of its own.
    bool keepsFrameInWindow() {
        drawBoth();
        if (partial_->keepsFrameInWindow()) return true;
        EXPECT_FALSE(std::getenv("TENZARI_EXPECT_FRAME_IN_WINDOW"))
            << "the display can show parts of a window, but the frame was not kept in it";
        return false;
    }

    /// Both windows take the size, as the window system tells it.
    void resize(engine::Size size) {
        size_ = size;
        const auto width = static_cast<int>(size.width);
        const auto height = static_cast<int>(size.height);
        for (Window* window : {&partialWindow_, &wholeWindow_}) {
            SDL_SetWindowSize(window->window.get(), width, height);
            for (int tries = 0; tries < 200; ++tries) {
                SDL_PumpEvents();
                int now[2] = {0, 0};
                SDL_GetWindowSizeInPixels(window->window.get(), &now[0], &now[1]);
                if (now[0] == width && now[1] == height) break;
                SDL_Delay(5);
            }
        }
    }

    void playTheLivelyScreens() {
        launchToLogin();
        if (OnScreen && !keepsFrameInWindow()) GTEST_SKIP() << "This display does not draw in software.";
        playAndCompare(200, "the title");
        enterGame();
        makePlayerRich();
        for (const char* screen : {scene::MainCity, scene::Chapters, scene::Tower}) {
            open(screen);
            playAndCompare(150, screen);
        }
        open(scene::MainCity);
        GoToScene(scene::SignIn);  // It pops in over the city.
        playAndCompare(60, "the sign-in popup");

        storeFiveAgainstFive();
        const WatchedBattle* battle = WatchedBattle::start(true);
        playAndCompare(400, "the battle");
        EXPECT_TRUE(battle->results.empty());
    }

    /// The pixels of the partial renderer's window as the display holds them.
    Bitmap readScreen() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(partialWindow_.window.get(), &info) || info.subsystem != SDL_SYSWM_X11) return {1, 1};
        ::Display* display = info.info.x11.display;
        XSync(display, False);
        const auto width = static_cast<int>(size_.width);
        const auto height = static_cast<int>(size_.height);
        XImage* image = XGetImage(display, info.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) return {1, 1};
        Bitmap bitmap(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                bitmap.at(x, y) = {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                   static_cast<std::uint8_t>(pixel), 255};
            }
        }
        XDestroyImage(image);
        return bitmap;
    }

    /// How much of the window the partial renderer has drawn, blended or not, in window areas.
    double drawnSoFar() const {
        return partial_->getStats().drawnArea;
    }

    engine::Size size_{Width, Height};
    VideoSystem video_{OnScreen};
    Window partialWindow_{0};
    Window wholeWindow_{Width + 16};
    engine::Renderer* partial_ = nullptr;
    engine::Renderer* whole_ = nullptr;
    engine::Canvas canvas_;
};

class PartialRedraw : public Redraw<false> {};

TEST_F(PartialRedraw, DrawsEachFrameOfTheLivelyScreensAndABattleAsAWholeRedrawWould) {
    playTheLivelyScreens();
}

TEST_F(PartialRedraw, AScreenAtRestDrawsOnlyWhatMoves) {
    enterGame();
    open(scene::Tower);
    drawBoth();
    const double before = drawnSoFar();
    playAndCompare(60, "the tower");
    EXPECT_LT((drawnSoFar() - before) / 60, 0.1);
}

/// In a window of a display drawn in software, the frame is kept in the window's own back buffer, and only the
/// pixels that changed are put on the screen. CTest runs this under a display of its own, where it must be so.
class PartialRedrawInAWindow : public Redraw<true> {};

TEST_F(PartialRedrawInAWindow, ShowsEachFrameOfTheLivelyScreensAndABattleAsAWholeRedrawWould) {
    playTheLivelyScreens();
}

/// The window system gives the back buffer a new size only after a swap: a frame shown in parts before that would land
/// in the wrong rows, or beyond the buffer, which ends the program.
TEST_F(PartialRedrawInAWindow, ShowsEachFrameAsAWholeRedrawWouldWhileTheWindowIsResized) {
    launchToLogin();
    if (!keepsFrameInWindow()) GTEST_SKIP() << "This display does not draw in software.";
    for (const engine::Size size : {engine::Size{819, 500}, engine::Size{Width, Height}, engine::Size{700, 428},
                                    engine::Size{1000, 640}, engine::Size{Width, Height}}) {
        resize(size);
        // The frames that are swapped leave undefined what the back buffers hold.
        playAndCompare(20, "the title at " + std::to_string(size.width) + " x " + std::to_string(size.height),
                       engine::Presenter::SwapsOfANewSize);
    }
    EXPECT_TRUE(partial_->keepsFrameInWindow());
}

}  // namespace
