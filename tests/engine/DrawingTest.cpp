// What ends up in the pixels, drawn by SDL's software renderer.
#include "engine/render/Backdrop.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"
#include "engine/scene/RadialProgress.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

constexpr Color Red{255, 0, 0};
constexpr Color Blue{0, 0, 255};

// A test changes the scene and draws it through the canvas and the renderer into a surface in
// memory, whose pixels it reads back. The renderer lives as long as the test, so a later draw may
// build on the frame before.
class DrawingTest : public StageTest {
protected:
    DrawingTest() {
        writePicture("red.png", Bitmap(40, 40, Red));
        writePicture("blue.png", Bitmap(40, 40, Blue));
        Bitmap framed(40, 40, Red);
        // Leaves a red border 8 pixels wide around a blue square of 24 x 24, so that a sampled
        // colour tells which part of the picture landed there.
        for (int y = 8; y < 32; ++y) std::fill_n(&framed.at(8, y), 24, Blue);
        writePicture("framed.png", framed);
    }

    // True if the renderer had something to draw, false if the frame is the same as the last one.
    bool draw() {
        director->draw(canvas, renderer.getPixelSize());
        return renderer.draw(canvas);
    }

    /// The colour at a point of the design area.
    Color colorAt(int x, int y) {
        draw();
        // Design heights count from the bottom and bitmap rows from the top: y 0 is row 99 of 100.
        // No scaling is needed, as the surface has one pixel for each design unit.
        return renderer.readPixels().at(x, static_cast<int>(WindowSize.height) - 1 - y);
    }

    // The order of these members matters: each is built from the one above it, and destruction
    // runs backwards, so the surface outlives the renderers that draw into it.
    SdlPtr<SDL_Surface> surface{SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32)};
    SdlPtr<SDL_Renderer> target{SDL_CreateSoftwareRenderer(surface.get())};
    Renderer renderer{*target};
    Canvas canvas;
};

TEST_F(DrawingTest, WidgetsDrawTheirStates) {
    struct Case {
        const char* layout;
        int x, y;
        Color expected;
    };
    // Some points are chosen close to an edge. Stretched whole to 200 wide, the red border grows
    // to 40, so x 10 is red; sliced, the border keeps its width and x 10 is blue. A bar at 30 of
    // 100 ends between x 28 and x 32. The digit 0 shows the red left edge of its picture, while
    // the 2 starts at 2 x 4 = 8, within the blue. The shadow, moved 8 right and 8 down, shows at x
    // 108 beside the upright stroke.
    const Case cases[] = {
        {R"(<node><image picture="red.png" z="1"/><image picture="blue.png"/></node>)", 5, 5, Red},
        {R"(<node color="#FF00FF"><panel size="9,9" fill="#00FFFF"/></node>)", 5, 5, Blue},
        {R"(<node opacity="0"><image picture="red.png"/></node>)", 5, 5, Color::Black},
        {R"(<panel size="4,4" clip="true"><image picture="red.png"/></panel>)", 5, 5, Color::Black},
        {R"(<image picture="framed.png" anchor="0,0" size="200,100"/>)", 10, 50, Red},
        {R"(<image picture="framed.png" anchor="0,0" size="200,100" slice="5"/>)", 10, 50, Blue},
        {R"(<image picture="framed.png" anchor="0,0" size="200,100" slice="5"/>)", 198, 50, Red},
        {R"(<button picture="red.png" disabled="blue.png" bright="false"/>)", 5, 5, Blue},
        {R"(<button picture="red.png" enabled="false"/>)", 5, 5, {76, 76, 76}},
        {R"(<checkbox picture="red.png" mark="blue.png" selected="true"/>)", 5, 5, Blue},
        {R"(<bar picture="red.png" anchor="0,0" size="100,10" percent="30"/>)", 28, 5, Red},
        {R"(<bar picture="red.png" anchor="0,0" size="100,10" percent="30"/>)", 32, 5, Color::Black},
        {R"(<digits picture="framed.png" glyph="4,20" anchor="0,0">02</digits>)", 1, 10, Red},
        {R"(<digits picture="framed.png" glyph="4,20" anchor="0,0">02</digits>)", 6, 10, Blue},
        {R"(<text fontSize="80" textColor="#FF0000" at="100,50">十</text>)", 100, 52, Red},
        {R"(<text fontSize="80" textColor="#FF0000" shadow="#0000FF,8,-8" at="100,50">十</text>)", 100, 52, Red},
        {R"(<text fontSize="80" textColor="#FF0000" shadow="#0000FF,8,-8" at="100,50">十</text>)", 108, 20, Blue},
    };
    for (const Case& test : cases) {
        // Without this, the earlier layouts would stay on the screen and could show at the sampled
        // point.
        scene().removeAllChildren();
        show(test.layout);
        EXPECT_EQ(colorAt(test.x, test.y), test.expected) << test.layout << " at " << test.x;
    }
}

TEST_F(DrawingTest, AnOutlineIsEquallyThickOnEverySide) {
    const auto inkedEdges = [this](const std::string& outline) {
        scene().removeAllChildren();
        show(R"(<text fontSize="60" at="100,50" outline="#FFFFFF,)" + outline + R"(">国</text>)");
        draw();
        const Bitmap frame = renderer.readPixels();
        // Left and top start at the far end and right and bottom at 0, so the first bright pixel
        // replaces all four.
        std::array<int, 4> edges{frame.width, frame.height, 0, 0};
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                // Pixels under half brightness are skipped, so that the faint rim of smoothed
                // glyphs does not widen the box.
                if (frame.at(x, y).r < 128) continue;
                edges = {std::min(edges[0], x), std::min(edges[1], y), std::max(edges[2], x), std::max(edges[3], y)};
            }
        }
        return edges;
    };
    // An outline of 0 gives the bare glyph's box, the measure for the other. With 6, each side
    // must move outwards by 6, give or take a pixel.
    const auto [left, top, right, bottom] = inkedEdges("0");
    EXPECT_THAT(inkedEdges("6"), testing::Pointwise(testing::FloatNear(1), {left - 6, top - 6, right + 6, bottom + 6}));
}

TEST_F(DrawingTest, RadialProgressSweepsFromTwelveOClock) {
    RadialProgress* ring = scene().addChild(create<RadialProgress>("red.png"));
    ring->setPosition({50, 50});
    // 30 percent is 108 degrees. The point (55,57) lies 5 right of and 7 above the centre, about
    // 36 degrees clockwise from the top and so inside the sweep; (45,57) is its mirror image and
    // is reached only in reverse.
    ring->setPercentage(30);
    EXPECT_EQ(colorAt(55, 57), Red);
    EXPECT_EQ(colorAt(45, 57), Color::Black);
    ring->setReverseDirection(true);
    EXPECT_EQ(colorAt(55, 57), Color::Black);
    EXPECT_EQ(colorAt(45, 57), Red);
}

TEST_F(DrawingTest, OnlyChangesAreDrawnAndOnlyNewTextIsRendered) {
    auto* text = static_cast<Text*>(show(R"(<text at="50,50">银币</text>)"));
    EXPECT_TRUE(draw());
    const std::uint64_t texture = canvas.getBatches().front().texture->getId();
    // Setting the same string again must not count as a change, even after a step.
    text->setString("银币");
    step();
    EXPECT_FALSE(draw());

    text->setPositionX(60);
    EXPECT_TRUE(draw());
    // The same texture id shows that moving the text draws it again without rendering its glyphs
    // anew.
    EXPECT_EQ(canvas.getBatches().front().texture->getId(), texture);
    text->setString("元宝");
    EXPECT_TRUE(draw());
}

TEST_F(DrawingTest, PressingAButtonDrawsItsOwnPixelsAgainAndNoneElse) {
    show(R"(<node><image picture="framed.png" anchor="0,0" size="200,100"/>
                  <button name="Button" picture="red.png" at="150,50"/></node>)");
    EXPECT_TRUE(draw());
    EXPECT_FALSE(draw());
    // The area adds up over all draws, counted in whole windows, so the test takes the difference
    // and multiplies it by the window's size to get pixels.
    const double before = renderer.getStats().redrawnArea;
    input().touchBegan({150, 50});
    // colorAt draws the frame itself, so the redrawn area is read only after it.
    EXPECT_NE(colorAt(150, 50), Red);  // Darkened while held.
    const double redrawn = (renderer.getStats().redrawnArea - before) * WindowSize.width * WindowSize.height;
    EXPECT_GE(redrawn, 20 * 20);
    EXPECT_LE(redrawn, 22 * 22);  // Its 20 x 20, and the pixels that its edges may touch.
    EXPECT_EQ(colorAt(10, 10), Red);
}

/// The still pictures at the bottom of a screen are drawn once into a picture of their own after a while; when one of
/// them changes, the screen shows it changed, and not that picture.
TEST_F(DrawingTest, AKeptBackdropGivesWayToAChangeInIt) {
    show(R"(<node><image name="Sky" picture="red.png" anchor="0,0" size="100,100"/>
                  <image picture="blue.png" anchor="0,0" at="100,0" size="100,100"/>
                  <image name="Walker" picture="framed.png" at="150,50"/></node>)");
    Node* walker = find("Walker");
    // Twice the frames that a backdrop needs, so it is in use by the end. The walker takes a new
    // place in each frame, which makes each draw a real one while the two pictures below it stand
    // still.
    for (int frame = 0; frame < 2 * Backdrop::FramesToKeep; ++frame) {
        walker->setPositionX(static_cast<float>(140 + frame % 20));
        EXPECT_TRUE(draw());
    }
    EXPECT_EQ(colorAt(50, 50), Red);
    // Sky is part of the kept picture by now. If that picture were still used, the point (50,50),
    // far from the walker, would stay red.
    find<ImageView>("Sky")->loadTexture("blue.png");
    walker->setPositionX(170);
    EXPECT_EQ(colorAt(50, 50), Blue);
}

}  // namespace
}  // namespace engine
