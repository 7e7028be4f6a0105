// Keeps the fuzz targets in working order: a seed that is refused would leave the fuzzer at the door.
#include <gtest/gtest.h>

#include "tests/fuzz/FuzzTargets.h"

namespace {

using SeedsTest = testing::TestWithParam<const char*>;

TEST_P(SeedsTest, AreAcceptedAndTheirHalvesDoNoHarm) {
    const std::unique_ptr<FuzzTarget> target = makeFuzzTarget(GetParam());
    const std::vector<std::string> seeds = target->seeds();
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds) EXPECT_TRUE(target->consume(seed)) << seed;
    for (const std::string& seed : seeds) target->consume(seed.substr(0, seed.size() / 2));
}

INSTANTIATE_TEST_SUITE_P(Fuzz, SeedsTest, testing::ValuesIn(FuzzTargetNames),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
