// Mutations of the query test data, layout-only and token changes, from a fixed seed: every
// answer keeps the input's tokens and formats to itself a second time. The long search over all
// the formatter test data is the tidewell_select_fuzz program.
#include <gtest/gtest.h>

#include <random>

#include "SelectMutation.h"
#include "SelectTestSupport.h"

namespace {

TEST(SelectMutation, MutatedQueriesKeepTokensAndSettle)
{
    const std::vector<std::u16string> seeds = ReadCases(TIDEWELL_SELECT_DATA, "oracle_queries.sql");
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(16);
    for (int i = 0; i < 120; ++i) {
        const std::u16string& seed = seeds[static_cast<std::size_t>(i * 7) % seeds.size()];
        const std::u16string input = Mutate(seed, random, i % 2 == 0);
        SCOPED_TRACE(Utf8(input));
        EXPECT_EQ(CheckFormatting(input), "");
    }
}

}  // namespace
