// What a frame changes against the last one, told from its quads alone, without a window.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/FrameDiff.h"

namespace engine {
namespace {

constexpr PixelSize Frame{1048, 640};

/// A rectangle of plain colour, in pixels from the top left corner, and what it is clipped to, if anything.
struct Fill {
    PixelRect rect;
    std::uint8_t shade = 0;
    std::optional<PixelRect> clip;
};

/// A frame as a canvas draws it: 300 small squares on a grid, one colour each.
std::vector<Fill> grid() {
    std::vector<Fill> fills;
    for (int i = 0; i < 300; ++i)
        fills.push_back({{10 + i % 20 * 50, 10 + i / 20 * 40, 10, 10}, static_cast<std::uint8_t>(i)});
    return fills;
}

std::vector<FrameQuad> describe(const std::vector<Fill>& fills, PixelSize size = Frame) {
    Canvas canvas;
    const Size pixels{static_cast<float>(size.width), static_cast<float>(size.height)};
    canvas.begin(pixels, pixels);
    const auto area = [&](const PixelRect& rect) {
        return Rect{{rect.x, size.height - rect.y - rect.height}, {rect.width, rect.height}};
    };
    for (const Fill& fill : fills) {
        if (fill.clip) canvas.pushClip({}, area(*fill.clip));
        canvas.fill({}, area(fill.rect), Color{fill.shade, 40, 90});
        if (fill.clip) canvas.popClip();
    }
    const std::vector<Ink> inks(canvas.getBatches().size(), Ink{nullptr, 0, {}, true, false});
    std::vector<FrameQuad> quads;
    describeQuads(canvas, inks, size, quads);
    return quads;
}

long long areaOf(const Damage& damage) {
    long long area = 0;
    for (const PixelRect& rect : damage.getRects()) area += rect.area();
    return area;
}

/// Each change to the grid damages the pixels of the quads that it adds, removes or alters, and no others: as much as
/// those rectangles alone would, however many quads come or go.
TEST(FrameDiffTest, DamagesOnlyTheQuadsThatCameWentOrChanged) {
    struct Case {
        const char* what;
        std::function<void(std::vector<Fill>&)> change;
        std::vector<PixelRect> changed;
    };
    std::vector<PixelRect> scattered;
    for (int i = 0; i < 49; ++i) scattered.push_back({35 + i * 6 % 20 * 50, 30 + i * 6 / 20 * 40, 6, 6});
    const Case cases[] = {
        {"nothing", [](std::vector<Fill>&) {}, {}},
        {"one moved", [](std::vector<Fill>& fills) { fills[150].rect.x += 3; }, {{510, 290, 13, 10}}},
        {"one of another colour", [](std::vector<Fill>& fills) { fills[7].shade = 255; }, {{360, 10, 10, 10}}},
        {"one removed and one added",
         [](std::vector<Fill>& fills) {
             fills.erase(fills.begin() + 20);
             fills.insert(fills.begin() + 280, Fill{{600, 600, 30, 20}, 7});
         },
         {{10, 50, 10, 10}, {600, 600, 30, 20}}},
        {"49 added among them",
         [&scattered](std::vector<Fill>& fills) {
             for (std::size_t i = 0; i < scattered.size(); ++i)
                 fills.insert(fills.begin() + static_cast<std::ptrdiff_t>(i * 7 + 3), Fill{scattered[i], 1});
         },
         scattered},
    };
    for (const Case& test : cases) {
        FrameDiff diff;
        std::vector<FrameQuad> quads = describe(grid());
        EXPECT_EQ(areaOf(diff.next(quads, Frame).damage), Frame.width * Frame.height) << test.what;
        std::vector<Fill> fills = grid();
        test.change(fills);
        quads = describe(fills);
        const FrameDiff::Change change = diff.next(quads, Frame);
        Damage expected({0, 0, Frame.width, Frame.height});
        for (const PixelRect& rect : test.changed) expected.add(rect);
        EXPECT_EQ(areaOf(change.damage), areaOf(expected)) << test.what;
        EXPECT_EQ(change.damage.getRects().size(), expected.getRects().size()) << test.what;
        EXPECT_EQ(diff.getQuads().size(), fills.size()) << test.what;
    }
}

/// With nothing to compare with, every pixel is damaged: at the first frame, after being told to forget, and at a new
/// size.
TEST(FrameDiffTest, DamagesEverythingWithoutALastFrameOfTheSameSize) {
    FrameDiff diff;
    std::vector<FrameQuad> quads = describe(grid());
    const long long whole = static_cast<long long>(Frame.width) * Frame.height;
    EXPECT_EQ(areaOf(diff.next(quads, Frame).damage), whole);
    quads = describe(grid());
    EXPECT_TRUE(diff.next(quads, Frame).damage.isEmpty());

    diff.forget();
    quads = describe(grid());
    EXPECT_EQ(areaOf(diff.next(quads, Frame).damage), whole);

    const PixelSize smaller{800, 500};
    quads = describe(grid(), smaller);
    EXPECT_EQ(areaOf(diff.next(quads, smaller).damage), 800 * 500);
}

/// A quad drawn with another copy of its texture, a sharper one say, is drawn again, though its corners stayed.
TEST(FrameDiffTest, TellsAnotherCopyOfATextureFromTheOneBefore) {
    FrameDiff diff;
    std::vector<FrameQuad> quads = describe(grid());
    diff.next(quads, Frame);
    quads = describe(grid());
    quads[3].ink.upload = 9;
    const FrameDiff::Change change = diff.next(quads, Frame);
    EXPECT_EQ(areaOf(change.damage), 10 * 10);
    EXPECT_EQ(change.commonStart, 3u);
}

/// A quad that stays where it was but is clipped otherwise, as the rows of a list are while its panel unfolds, shows
/// other pixels: those that the clip uncovers or covers are drawn again, and the quads beside it are not.
TEST(FrameDiffTest, DrawsAgainAQuadWhoseClipAloneChanged) {
    const PixelRect row{300, 200, 200, 50};
    struct Case {
        const char* what;
        PixelRect before;
        PixelRect after;
        long long damaged;
    };
    const Case cases[] = {
        {"widened", {300, 200, 50, 50}, {300, 200, 150, 50}, 150 * 50},
        {"narrowed", {300, 200, 150, 50}, {300, 200, 50, 50}, 150 * 50},
        {"moved along it", {300, 200, 50, 50}, {400, 200, 50, 50}, 2 * 50 * 50},
        {"moved off it", {300, 200, 50, 50}, {600, 200, 50, 50}, 50 * 50},
    };
    for (const Case& test : cases) {
        std::vector<Fill> fills = grid();
        fills.push_back({row, 3, test.before});
        fills.push_back({{300, 400, 200, 50}, 4});
        FrameDiff diff;
        std::vector<FrameQuad> quads = describe(fills);
        diff.next(quads, Frame);
        fills[300].clip = test.after;
        quads = describe(fills);
        EXPECT_EQ(areaOf(diff.next(quads, Frame).damage), test.damaged) << test.what;
    }
}

}  // namespace
}  // namespace engine
