// Telling what changed between two frames: which quads, and which pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
        {"abcdef", "acbdef", "a..def", "a..def"},      // two swapped their order, paired by place
        {"abcdef", "acbdeXf", "a.cdef", "ac.de.f"},    // and a quad more: one of the two is drawn again
        {"abcdef", "", "......", ""},
        {"", "abc", "", "..."},
        {"abcabc", "cbacba", ".b..b.", ".b..b."},
    };
    for (const Case& test : cases) {
        const QuadMatch found = match(test.before, test.after);
        EXPECT_EQ(kept(test.before, found.keptBefore), test.keptBefore) << test.before << " to " << test.after;
        EXPECT_EQ(kept(test.after, found.keptAfter), test.keptAfter) << test.before << " to " << test.after;
    }
}

/// The letters kept of both lists are one and the same sequence, and, with few changes, the longest one.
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
        if (before.size() == after.size()) continue;  // Paired by place, which need not be the longest.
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

/// However rectangles fall, what is drawn again covers each of them, and no pixel twice.
TEST(DamageTest, CoversEveryChangeOnceInAFewRectangles) {
    std::mt19937 random(11);
    const PixelRect bounds{0, 0, 120, 80};
    for (int round = 0; round < 300; ++round) {
        Damage damage(bounds);
        std::vector<int> wanted(120 * 80);
        for (int count = static_cast<int>(random() % 40); count > 0; --count) {
            const PixelRect rect{static_cast<int>(random() % 140) - 10, static_cast<int>(random() % 100) - 10,
                                 static_cast<int>(random() % 50), static_cast<int>(random() % 30)};
            damage.add(rect);
            const PixelRect inside = rect.intersection(bounds);
            for (int y = inside.y; y < inside.y + inside.height; ++y) {
                for (int x = inside.x; x < inside.x + inside.width; ++x) wanted[y * 120 + x] = 1;
            }
        }
        std::vector<int> drawn(120 * 80);
        for (const PixelRect& rect : damage.getRects()) {
            ASSERT_EQ(rect.intersection(bounds), rect);
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) ++drawn[y * 120 + x];
            }
        }
        ASSERT_LE(damage.getRects().size(), Damage::MostRects);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            ASSERT_LE(drawn[i], 1) << "round " << round << ", pixel " << i;
            if (wanted[i]) {
                ASSERT_EQ(drawn[i], 1) << "round " << round << ", pixel " << i;
            }
        }
    }
}

}  // namespace
}  // namespace engine
