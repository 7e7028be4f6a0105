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

    /// Plays, and after each frame compares what the two renderers hold, and what the screen shows.
    void playAndCompare(int frames, const std::string& what) {
        for (int frame = 0; frame < frames; ++frame) {
            step();
            drawBoth();
            const Bitmap whole = whole_->readPixels();
            ASSERT_EQ(countDiffering(partial_->readPixels(), whole), 0) << what << ", frame " << frame;
            if (OnScreen) {
                ASSERT_EQ(countDiffering(readScreen(), whole), 0) << what << " on the screen, frame " << frame;
            }
        }
    }

    void drawBoth() {
        Director::get().draw(canvas_, {Width, Height});
        for (engine::Renderer* renderer : {partial_, whole_}) {
            renderer->draw(canvas_);
            renderer->showFrame({{}, {Width, Height}});
            renderer->present();
        }
    }

    void playTheLivelyScreens() {
        launchToLogin();
        if (OnScreen) {
            drawBoth();
            if (!partial_->keepsFrameInWindow()) {
                ASSERT_FALSE(std::getenv("TENZARI_EXPECT_FRAME_IN_WINDOW"))
                    << "the display can show parts of a window, but the frame was not kept in it";
                GTEST_SKIP() << "This display does not draw in software, or cannot show parts of a window.";
            }
        }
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
        XImage* image = XGetImage(display, info.info.x11.window, 0, 0, Width, Height, AllPlanes, ZPixmap);
        if (!image) return {1, 1};
        Bitmap bitmap(Width, Height);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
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

}  // namespace
