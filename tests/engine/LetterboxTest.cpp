// The design area in a window of another shape: where it stands, how points map, and how a resized window snaps back.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Letterbox.h"
#include "engine/app/ShapeKeeper.h"

namespace engine {
namespace {

constexpr Size Design{1048, 640};

TEST(Letterbox, StandsInTheMiddleAtTheLargestSizeThatKeepsTheShape) {
    struct Case {
        Framing framing;
        Size window;
        Rect area;
    };
    for (const Case& c : {
             Case{Framing::KeepShape, {1048, 640}, {{0, 0}, {1048, 640}}},
             Case{Framing::KeepShape, {2096, 1280}, {{0, 0}, {2096, 1280}}},
             Case{Framing::KeepShape, {1920, 1080}, {{75, 0}, {1769, 1080}}},  // bands left and right
             Case{Framing::KeepShape, {1048, 1000}, {{0, 180}, {1048, 640}}},  // bands above and below
             Case{Framing::Stretch, {1920, 1080}, {{0, 0}, {1920, 1080}}},     // a phone's screen is filled
         }) {
        const Letterbox box(c.framing, Design, c.window);
        EXPECT_EQ(box.getArea(), c.area) << c.window.width << " x " << c.window.height;
        EXPECT_EQ(box.hasBand(), c.area.size != c.window);
    }
}

TEST(Letterbox, MapsWindowPointsToTheDesignAndBack) {
    const Letterbox box(Framing::KeepShape, Design, {1920, 1080});
    // Window units count down from the top left; design units up from the bottom left of the area.
    EXPECT_EQ(box.toDesign({75, 1080}), Vec2(0, 0));
    EXPECT_EQ(box.toDesign({75 + 1769, 0}), Vec2(1048, 640));
    const Vec2 middle = box.toDesign({960, 540});
    EXPECT_NEAR(middle.x, 524.3f, 0.1f);
    EXPECT_NEAR(middle.y, 320, 0.01f);
    const Vec2 back = box.toWindow(box.toDesign({300, 200}));
    EXPECT_NEAR(back.x, 300, 0.01f);
    EXPECT_NEAR(back.y, 200, 0.01f);
    EXPECT_LT(box.toDesign({30, 540}).x, 0) << "the band lies outside the design area";

    const Letterbox stretched(Framing::Stretch, Design, {2096, 640});
    EXPECT_EQ(stretched.toDesign({1048, 320}), Vec2(524, 320));
}

TEST(Letterbox, AResizedWindowTakesTheShapeOfTheDesignLedByTheSideMovedMore) {
    struct Case {
        Size before;
        Size after;
        Size snapped;
    };
    const Size room{1600, 900};
    for (const Case& c : {
             Case{{1048, 640}, {1400, 660}, {1400, 855}},  // dragged wider
             Case{{1048, 640}, {1060, 800}, {1310, 800}},  // dragged taller
             Case{{1048, 640}, {524, 320}, {524, 320}},    // already of the shape
             Case{{1048, 640}, {1580, 700}, {1474, 900}},  // wider than the room lets it be tall
             Case{{1048, 640}, {1048, 640}, {1048, 640}},
         }) {
        EXPECT_EQ(snapToShape(Design, c.before, c.after, room), c.snapped) << c.after.width << " x " << c.after.height;
    }
    EXPECT_EQ(snapToShape(Design, {1048, 640}, {1400, 660}, {}), Size(1400, 855)) << "a display of unknown size";
}

TEST(ShapeKeeper, WaitsForTheUserToLetGoThenAsksForTheShapeOnce) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the graphics driver behind the window is not clean under the sanitizers";
#endif
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 524, 320, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const auto size = [window] {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return Size(width, height);
    };
    ShapeKeeper keeper(*window, {524, 320});

    SDL_SetWindowSize(window, 800, 330);  // the user drags the right edge
    keeper.noteResized();
    keeper.keep(Design);
    EXPECT_EQ(size(), Size(800, 330)) << "not while the user may still be dragging";
    SDL_Delay(350);
    keeper.keep(Design);
    EXPECT_EQ(size(), Size(800, 489));
    keeper.keep(Design);
    keeper.noteResized();  // what the window manager says of the new size
    SDL_Delay(350);
    keeper.keep(Design);
    EXPECT_EQ(size(), Size(800, 489));

    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(ShapeKeeper, ShrinksRatherThanGrowsPastTheScreensUsableArea) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the graphics driver behind the window is not clean under the sanitizers";
#endif
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    ASSERT_EQ(usable.h, 768) << "the display without a screen";
    struct Case {
        int top;
        Size snapped;
        Size asked{800, 330};  ///< by default the user drags the right edge
    };
    for (const Case& c : {
             Case{0, {800, 489}},    // room below to grow into
             Case{400, {603, 368}},  // 489 would end below the screen: the width gives way
             Case{700, {540, 330}},  // already lower than the screen lets it be: it keeps its height
             // Asked for more than the whole screen, which is no maximised window: back within the screen.
             Case{0, {1024, 625}, {2000, 1500}}, Case{0, {1024, 625}, {usable.w + 9, usable.h + 9}},
             Case{0, {1024, 768}, {usable.w, usable.h}},  // filling the screen, as a maximised window would
         }) {
        SDL_Window* window = SDL_CreateWindow("", 0, c.top, 524, 320, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ShapeKeeper keeper(*window, {524, 320});
        SDL_SetWindowSize(window, static_cast<int>(c.asked.width), static_cast<int>(c.asked.height));
        keeper.noteResized();
        SDL_Delay(350);
        keeper.keep(Design);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        EXPECT_EQ(Size(width, height), c.snapped) << "at y " << c.top;
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
