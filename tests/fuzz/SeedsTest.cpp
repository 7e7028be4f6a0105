// Keeps the fuzz targets in working order: a seed that is refused would leave the fuzzer at the door.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "tests/fuzz/FuzzTargets.h"

namespace {

/// Inputs that hold a whole of their own (a document, a record of fixed fields, an archive): cut short, they are
/// refused rather than half taken.
const std::set<std::string_view> RefusesWhatIsCutShort = {"save", "record", "package"};

using SeedsTest = testing::TestWithParam<const char*>;

TEST_P(SeedsTest, AreAcceptedAndTheirHalvesDoNoHarm) {
    const std::unique_ptr<FuzzTarget> target = makeFuzzTarget(GetParam());
    const std::vector<std::string> seeds = target->seeds();
    ASSERT_FALSE(seeds.empty());
    // Each half before its whole: a half breaks no promise (which would throw), and leaves nothing behind that would
    // make the target refuse the whole.
    for (const std::string& seed : seeds) {
        const std::string half = seed.substr(0, seed.size() / 2);
        bool accepted = false;
        EXPECT_NO_THROW(accepted = target->consume(half)) << half;
        if (RefusesWhatIsCutShort.contains(GetParam())) {
            EXPECT_FALSE(accepted) << half;
        }
        EXPECT_TRUE(target->consume(seed)) << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, SeedsTest, testing::ValuesIn(FuzzTargetNames),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
