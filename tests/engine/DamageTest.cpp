// Telling what changed between two frames: which quads, and which pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/render/Damage.h"

namespace engine {
namespace {

/// Quads as letters: alike quads are equal letters.
QuadMatch match(const std::string& before, const std::string& after) {
    return matchQuads(before.size(), after.size(), [&](std::size_t i, std::size_t j) { return before[i] == after[j]; });
}

std::string kept(const std::string& quads, const std::vector<bool>& marks) {
    std::string letters;
    for (std::size_t i = 0; i < quads.size(); ++i) letters += marks[i] ? quads[i] : '.';
    return letters;
}

TEST(QuadMatchTest, KeepsWhatLooksAlikeAndStaysInOrder) {
    struct Case {
        const char* before;
        const char* after;
        const char* keptBefore;
        const char* keptAfter;
    };
    const Case cases[] = {
        {"abcdef", "abcdef", "abcdef", "abcdef"},
        {"abcdef", "abXdef", "ab.def", "ab.def"},      // one moved in place
        {"abcdef", "abcXYdef", "abcdef", "abc..def"},  // a popup added
        {"abcXYdef", "abcdef", "abc..def", "abcdef"},  // and closed
        {"abcdef", "acbdef", "a.cdef", "ac.def"},      // two swapped their order: one is drawn again
        {"abcdef", "acbdeXf", "a.cdef", "ac.de.f"},    // and a quad more: one of the two is drawn again
        {"abcdef", "", "......", ""},
        {"", "abc", "", "..."},
        {"abcabc", "cbacba", "..c.bc", "cb.c.."},  // one of the longest
    };
    for (const Case& test : cases) {
        const QuadMatch found = match(test.before, test.after);
        EXPECT_EQ(kept(test.before, found.keptBefore), test.keptBefore) << test.before << " to " << test.after;
        EXPECT_EQ(kept(test.after, found.keptAfter), test.keptAfter) << test.before << " to " << test.after;
    }
}

/// The letters kept of both lists are one and the same sequence, and, with fewer changes than a search gives up at, the
/// longest one, whether the lists keep their length or not.
TEST(QuadMatchTest, KeepsALongestCommonSequenceOfRandomChanges) {
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        std::string before;
        for (int i = static_cast<int>(random() % 60); i > 0; --i) before += static_cast<char>('a' + random() % 6);
        std::string after = before;
        for (int edits = static_cast<int>(random() % 12); edits > 0; --edits) {
            const std::size_t at = after.empty() ? 0 : random() % after.size();
            if (random() % 2 && !after.empty()) {
                after.erase(at, 1);
            } else {
                after.insert(at, 1, static_cast<char>('a' + random() % 6));
            }
        }
        const QuadMatch found = match(before, after);
        std::string fromBefore;
        std::string fromAfter;
        for (std::size_t i = 0; i < before.size(); ++i)
            fromBefore += found.keptBefore[i] ? std::string(1, before[i]) : "";
        for (std::size_t j = 0; j < after.size(); ++j) fromAfter += found.keptAfter[j] ? std::string(1, after[j]) : "";
        ASSERT_EQ(fromBefore, fromAfter) << before << " to " << after;
        std::vector<std::vector<int>> longest(before.size() + 1, std::vector<int>(after.size() + 1));
        for (std::size_t i = before.size(); i-- > 0;) {
            for (std::size_t j = after.size(); j-- > 0;) {
                longest[i][j] =
                    before[i] == after[j] ? longest[i + 1][j + 1] + 1 : std::max(longest[i + 1][j], longest[i][j + 1]);
            }
        }
        EXPECT_EQ(static_cast<int>(fromBefore.size()), longest[0][0]) << before << " to " << after;
    }
}

/// Quads as numbers, each drawn once unless said otherwise; counts the comparisons.
struct Numbers {
    std::vector<int> before;
    std::vector<int> after;
    std::size_t comparisons = 0;

    QuadMatch match() {
        return matchQuads(before.size(), after.size(), [this](std::size_t i, std::size_t j) {
            ++comparisons;
            return before[i] == after[j];
        });
    }
};

std::vector<int> numbersTo(int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) numbers[static_cast<std::size_t>(i)] = i;
    return numbers;
}

std::size_t countKept(const std::vector<bool>& marks) {
    return static_cast<std::size_t>(std::count(marks.begin(), marks.end(), true));
}

/// However many quads come or go, scattered through a frame, every quad that stayed is kept: the searches that give up
/// keep what they found, and the next goes on from there.
TEST(QuadMatchTest, KeepsEveryQuadThatStaysAmongScatteredChanges) {
    constexpr int Most = QuadMatch::EditsPerSearch;
    struct Case {
        const char* what;
        int inserted;
        int removed;
    };
    const Case cases[] = {
        {"48 added", 48, 0},
        {"49 added", 49, 0},
        {"as many added as a search tries", Most, 0},
        {"one more", Most + 1, 0},
        {"three searches' worth", 3 * Most + 5, 0},
        {"one removed and one added", 1, 1},
        {"as many removed as a search tries, and as many added", Most, Most},
        {"a hundred removed", 0, 100},
    };
    for (const Case& test : cases) {
        Numbers quads{numbersTo(300)};
        quads.after = quads.before;
        // Spread over the frame, the removals first, then each added quad among them.
        for (int r = 0; r < test.removed; ++r) quads.after.erase(quads.after.begin() + 3 + r * 190 / test.removed);
        for (int i = 0; i < test.inserted; ++i) {
            const auto at = static_cast<std::ptrdiff_t>(2 + static_cast<std::size_t>(i) * (quads.after.size() - 4) /
                                                                static_cast<std::size_t>(test.inserted));
            quads.after.insert(quads.after.begin() + at, 1000 + i);
        }
        const QuadMatch found = quads.match();
        EXPECT_EQ(countKept(found.keptBefore), static_cast<std::size_t>(300 - test.removed)) << test.what;
        EXPECT_EQ(countKept(found.keptAfter), static_cast<std::size_t>(300 - test.removed)) << test.what;
        EXPECT_LE(quads.comparisons, (QuadMatch::ComparisonsPerQuad + 3) * (300 + quads.after.size())) << test.what;
    }
}

/// Where every quad in the middle changed, or the lists repeat themselves so that every search runs long, the
/// comparisons stop at their bound, and what is kept is still alike in both frames and in the same order.
TEST(QuadMatchTest, StopsComparingAtItsBound) {
    Numbers swaying{numbersTo(2000)};
    for (int i = 0; i < 2000; ++i) swaying.after.push_back(i == 0 || i == 1999 || i % 7 == 0 ? i : i + 5000);
    Numbers repeating;
    for (int i = 0; i < 3000; ++i) {
        repeating.before.push_back(i % 2);
        repeating.after.push_back(i % 3 == 0 ? 2 : (i + 1) % 2);
    }
    std::size_t stillFound = 0;
    for (Numbers* quads : {&swaying, &repeating}) {
        const QuadMatch found = quads->match();
        if (quads == &swaying) stillFound = countKept(found.keptAfter);
        const std::size_t quadCount = quads->before.size() + quads->after.size();
        EXPECT_LE(quads->comparisons, (QuadMatch::ComparisonsPerQuad + 3) * quadCount);
        std::vector<int> fromBefore;
        std::vector<int> fromAfter;
        for (std::size_t i = 0; i < quads->before.size(); ++i) {
            if (found.keptBefore[i]) fromBefore.push_back(quads->before[i]);
        }
        for (std::size_t j = 0; j < quads->after.size(); ++j) {
            if (found.keptAfter[j]) fromAfter.push_back(quads->after[j]);
        }
        EXPECT_EQ(fromBefore, fromAfter);
    }
    // Every quad that stood still among those that sway is kept: every seventh, and the last.
    EXPECT_EQ(stillFound, 2000u / 7 + 2);
}

/// The pixels that any of `rects` covers within `bounds`, one for each.
std::vector<int> coverage(const std::vector<PixelRect>& rects, const PixelRect& bounds) {
    std::vector<int> covered(static_cast<std::size_t>(bounds.area()));
    for (const PixelRect& rect : rects) {
        const PixelRect inside = rect.intersection(bounds);
        for (int y = inside.y; y < inside.y + inside.height; ++y) {
            for (int x = inside.x; x < inside.x + inside.width; ++x) ++covered[y * bounds.width + x];
        }
    }
    return covered;
}

/// However rectangles fall, what is drawn again covers each of them, and no pixel twice: in a small frame, where most
/// are merged, and in one of the window's size, where many pieces and more than the most rectangles are kept apart.
TEST(DamageTest, CoversEveryChangeOnceInAFewRectangles) {
    struct Case {
        PixelRect bounds;
        int largest;
        int most;
        int rounds;
    };
    std::mt19937 random(11);
    for (const Case& test : {Case{{0, 0, 120, 80}, 50, 40, 300}, Case{{0, 0, 1048, 640}, 240, 120, 60}}) {
        const int width = test.bounds.width;
        const int height = test.bounds.height;
        for (int round = 0; round < test.rounds; ++round) {
            Damage damage(test.bounds);
            std::vector<PixelRect> added;
            for (int count = static_cast<int>(random() % test.most); count > 0; --count) {
                const int most = random() % 3 ? test.largest / 4 : test.largest;  // Mostly small ones, as petals.
                added.push_back({static_cast<int>(random() % (width + 20)) - 10,
                                 static_cast<int>(random() % (height + 20)) - 10, static_cast<int>(random() % most),
                                 static_cast<int>(random() % most * 2 / 3)});
                damage.add(added.back());
            }
            for (const PixelRect& rect : damage.getRects()) ASSERT_EQ(rect.intersection(test.bounds), rect);
            ASSERT_LE(damage.getRects().size(), Damage::MostRects);
            const std::vector<int> wanted = coverage(added, test.bounds);
            const std::vector<int> drawn = coverage(damage.getRects(), test.bounds);
            for (std::size_t i = 0; i < wanted.size(); ++i) {
                ASSERT_LE(drawn[i], 1) << width << " wide, round " << round << ", pixel " << i;
                if (wanted[i]) {
                    ASSERT_EQ(drawn[i], 1) << width << " wide, round " << round << ", pixel " << i;
                }
            }
        }
    }
}

/// Small changes far apart, as petals that fall across the window, each drawn at its old and its new place, are drawn
/// again without the space between them; changes closer than a rectangle's cost are drawn together.
TEST(DamageTest, DrawsAgainLittleMoreThanWhatChanged) {
    const PixelRect bounds{0, 0, 1048, 640};
    std::vector<PixelRect> petals;
    for (int i = 0; i < 24; ++i) {
        const int x = 30 + (i % 6) * 170 + (i * 37) % 50;
        const int y = 20 + (i / 6) * 150 + (i * 53) % 60;
        petals.push_back({x, y, 22, 18});
        petals.push_back({x + 3, y + 2, 22, 18});  // Where it has fallen to.
    }
    std::vector<PixelRect> glyphs;  // A line of text, one glyph apart from the next by two pixels.
    for (int i = 0; i < 20; ++i) glyphs.push_back({100 + i * 16, 300, 14, 16});

    struct Case {
        const char* what;
        std::vector<PixelRect> changes;
        std::size_t rects;
        long long area;
    };
    const Case cases[] = {
        {"petals", petals, 24, 24 * 25 * 20},
        {"a line of text", glyphs, 1, 20 * 16 * 16 - 2 * 16},
        {"two distant corners", {{0, 0, 40, 40}, {1008, 600, 40, 40}}, 2, 2 * 40 * 40},
        {"two beside a gap cheaper than a rectangle", {{0, 0, 40, 40}, {60, 0, 40, 40}}, 1, 100 * 40},
        {"two beside a gap dearer than a rectangle", {{0, 0, 40, 40}, {100, 0, 40, 40}}, 2, 2 * 40 * 40},
    };
    for (const Case& test : cases) {
        Damage damage(bounds);
        for (const PixelRect& change : test.changes) damage.add(change);
        long long area = 0;
        for (const PixelRect& rect : damage.getRects()) area += rect.area();
        EXPECT_EQ(damage.getRects().size(), test.rects) << test.what;
        EXPECT_EQ(area, test.area) << test.what;
    }
}

}  // namespace
}  // namespace engine
