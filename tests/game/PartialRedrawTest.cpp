// A frame drawn by its changes alone looks as the same frame drawn whole, on screens that never stand still.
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

/// Windows off the screen, drawn in by the same driver as the game's window.
struct OffScreen {
    OffScreen() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    ~OffScreen() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

struct Window {
    engine::SdlPtr<SDL_Window> window{SDL_CreateWindow("", 0, 0, 1048, 640, SDL_WINDOW_OPENGL)};
    engine::SdlPtr<SDL_Renderer> sdl{SDL_CreateRenderer(window.get(), -1, 0)};
    engine::Renderer renderer{*sdl};
};

class PartialRedraw : public ColdStartTest {
protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "The graphics driver is not clean under the sanitizers.";
#endif
        whole_.setRedrawsAll(true);
    }

    /// Plays, and after each frame compares what the two renderers hold.
    void playAndCompare(int frames, const std::string& what) {
        for (int frame = 0; frame < frames; ++frame) {
            step();
            drawBoth();
            const Bitmap part = partial_.readPixels();
            const Bitmap whole = whole_.readPixels();
            ASSERT_EQ(part.pixels.size(), whole.pixels.size());
            int differing = 0;
            for (std::size_t i = 0; i < part.pixels.size(); ++i) differing += part.pixels[i] == whole.pixels[i] ? 0 : 1;
            ASSERT_EQ(differing, 0) << what << ", frame " << frame;
        }
    }

    void drawBoth() {
        Director::get().draw(canvas_, {1048, 640});
        partial_.draw(canvas_);
        whole_.draw(canvas_);
    }

    /// How much of the window the partial renderer has drawn, blended or not, in window areas.
    double drawnSoFar() const {
        return partial_.getStats().drawnArea;
    }

    OffScreen screen_;
    Window partialWindow_;
    Window wholeWindow_;
    engine::Renderer& partial_ = partialWindow_.renderer;
    engine::Renderer& whole_ = wholeWindow_.renderer;
    engine::Canvas canvas_;
};

TEST_F(PartialRedraw, DrawsEachFrameOfTheLivelyScreensAndABattleAsAWholeRedrawWould) {
    launchToLogin();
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

TEST_F(PartialRedraw, AScreenAtRestDrawsOnlyWhatMoves) {
    enterGame();
    open(scene::Tower);
    drawBoth();
    const double before = drawnSoFar();
    playAndCompare(60, "the tower");
    EXPECT_LT((drawnSoFar() - before) / 60, 0.1);
}

}  // namespace
