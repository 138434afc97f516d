// The pixel memo: pixels remembered once painted, and forgotten exactly inside a box.
#include "tiling/PixelMemo.h"

#include <gtest/gtest.h>

#include <utility>

namespace velquora {
namespace {

// Wider than two 64-bit words, so that rows start in the middle of a word.
constexpr int kWidth = 130;
constexpr int kHeight = 5;

bool Inside(const LabelBox& box, int x, int y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

TEST(PixelMemo, RemembersEveryPixelInsideThePictureOnce) {
  PixelMemo memo;
  EXPECT_FALSE(memo.Active());
  memo.Start(kWidth, kHeight);
  ASSERT_TRUE(memo.Active());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_FALSE(memo.Seen(x, y)) << x << "," << y;
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_TRUE(memo.Seen(x, y)) << x << "," << y;
  }
  // Outside the picture nothing is remembered.
  for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{kWidth, 0}, std::pair{0, kHeight}}) {
    EXPECT_FALSE(memo.Seen(x, y));
    EXPECT_FALSE(memo.Seen(x, y));
  }
}

// Every pixel painted, one box forgotten: the pixels of the box, its last column and row
// included, are new again, and every other pixel is still remembered.
TEST(PixelMemo, ForgetsThePixelsOfTheBoxAndNoOthers) {
  const LabelBox boxes[] = {
      {0, 0, 1, 1},             // the first pixel
      {3, 1, 4, 2},             // one pixel
      {60, 0, 70, 5},           // across a word's end on every row
      {10, 2, 74, 3},           // 64 pixels of one row
      {127, 2, kWidth, 4},      // up to the right edge
      {0, 0, kWidth, kHeight},  // the whole picture
      {40, 1, 41, kHeight},     // one column
      {20, 3, 20, kHeight},     // empty
  };
  for (const LabelBox& box : boxes) {
    PixelMemo memo;
    memo.Start(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) memo.Seen(x, y);
    }
    memo.Forget(box);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(memo.Seen(x, y), !Inside(box, x, y))
            << "box " << box.left << "," << box.top << " - " << box.right << "," << box.bottom
            << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace velquora
