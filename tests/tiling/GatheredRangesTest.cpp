// A list drawn in ranges into a target's own buffers: taken in in list order, stopped where asked.
#include "tiling/GatheredRanges.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parallel/RangePlan.h"
#include "parallel/WorkerPool.h"
#include "support/NullTarget.h"

namespace velquora {
namespace {

// Keeps the items its lines stand for (an item's line starts at x = item), and takes in
// buffers of its own kind.
class GatheringTarget : public test::NullTarget {
 public:
  std::vector<int> items;
  void DrawLine(double x1, double, double, double) override {
    items.push_back(static_cast<int>(x1));
  }
  std::unique_ptr<DrawTarget> RangeBuffer(long long, long long) override {
    return std::make_unique<GatheringTarget>();
  }
  void TakeRange(DrawTarget& buffer) override {
    const std::vector<int>& more = static_cast<GatheringTarget&>(buffer).items;
    items.insert(items.end(), more.begin(), more.end());
  }
};

constexpr int kItems = 20000;  // one unit of work each: worth the pool

void DrawItems(DrawTarget& g, int begin, int end, int /*thread*/) {
  for (int item = begin; item < end; ++item) g.DrawLine(item, 0.0, item, 1.0);
}

std::vector<int> FirstItems(int count) {
  std::vector<int> items(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) items[static_cast<std::size_t>(i)] = i;
  return items;
}

// Texts said for each item make more batches than one.
constexpr int kManyTexts = 100;

TEST(GatheredRanges, ComeInListOrderOnAnyThreadCount) {
  for (const int texts : {0, kManyTexts}) {
    for (const int threads : {2, 4, 7}) {
      SetDrawingThreads(threads);
      GatheringTarget g;
      ASSERT_TRUE(GatherInRanges(g, kItems, kItems, 1, texts, DrawItems)) << threads;
      EXPECT_EQ(g.items, FirstItems(kItems)) << texts << " texts, " << threads << " threads";
    }
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

TEST(GatheredRanges, EndWhereTheCheckSaysStop) {
  constexpr int kStop = 12345;
  SetDrawingThreads(4);
  GatheringTarget g;
  std::vector<int> asked;
  const ItemCheck check = [&asked](int item) {
    asked.push_back(item);
    return item != kStop;
  };
  ASSERT_TRUE(GatherInRanges(g, kItems, kItems, 1, kManyTexts, DrawItems, &check));
  EXPECT_EQ(g.items, FirstItems(kStop));
  EXPECT_EQ(asked, FirstItems(kStop + 1));
  SetDrawingThreads(ConfiguredThreadCount());
}

TEST(GatheredRanges, StayOnTheCallingThreadWithoutBuffersOrWork) {
  SetDrawingThreads(4);
  test::NullTarget plain;
  EXPECT_FALSE(GatherInRanges(plain, kItems, kItems, 1, 0, DrawItems));
  GatheringTarget g;
  EXPECT_FALSE(GatherInRanges(g, kMinParallelWork - 1, kItems, 1, 0, DrawItems));
  EXPECT_TRUE(g.items.empty());
  SetDrawingThreads(1);
  EXPECT_FALSE(GatherInRanges(g, kItems, kItems, 1, 0, DrawItems));
  SetDrawingThreads(ConfiguredThreadCount());
}

}  // namespace
}  // namespace velquora
