// The range plans of both pool loops: how many ranges, and ranges that cover the list in order.
#include "parallel/RangePlan.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

TEST(RangePlan, SplitListsGetTwoRangesPerThreadAtMostOnePerItem) {
  EXPECT_EQ(SplitRanges(100, 4).ranges, 8);
  // Twice 4 threads would be 8, but the list has only 5 items.
  EXPECT_EQ(SplitRanges(5, 4).ranges, 5);
  EXPECT_EQ(SplitRanges(100, 1).ranges, 2);
}

TEST(RangePlan, DrawnListsGetEightRangesPerThreadEachWorthItsHandOver) {
  EXPECT_EQ(DrawnRanges(100000, 1000000000, 4).ranges, 32);
  // The quotient 7.5 rounds down, staying under the cap of 8 * 4 = 32.
  EXPECT_EQ(DrawnRanges(100000, kMinParallelWork, 4).ranges, 7);  // 15000 / 2000
  // 1000 / 2000 rounds down to 0, yet two ranges remain.
  EXPECT_EQ(DrawnRanges(100000, 1000, 4).ranges, 2);
  EXPECT_EQ(DrawnRanges(5, 1000000000, 4).ranges, 5);
}

TEST(RangePlan, RangesCoverTheListInOrder) {
  // 1001 is no multiple of 3 * 8 = 24, so the ranges cannot all be equal.
  const RangePlan plan = DrawnRanges(1001, 1000000000, 3);
  ASSERT_EQ(plan.ranges, 24);
  EXPECT_EQ(plan.Begin(0), 0);
  for (int r = 0; r < plan.ranges; ++r) {
    // The last pass asks for Begin(24), one past the final range.
    EXPECT_EQ(plan.End(r), plan.Begin(r + 1));
    EXPECT_LE(plan.Begin(r), plan.End(r));
  }
  EXPECT_EQ(plan.End(plan.ranges - 1), 1001);
  EXPECT_EQ(plan.Begin(5), RangeStart(1001, 24, 5));
}

TEST(RangePlan, OnlyWorkFromTheThresholdOnIsWorthThePool) {
  EXPECT_FALSE(WorthThePool(kMinParallelWork - 1));
  EXPECT_TRUE(WorthThePool(kMinParallelWork));
}

}  // namespace
}  // namespace velquora
