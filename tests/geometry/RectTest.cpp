// Boxes: emptiness, intersection, containment and union of pixel and world boxes.
#include "geometry/Rect.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

TEST(Rect, EmptyBoxesHoldNoPixel) {
  EXPECT_TRUE(IsEmpty(PixelBox{}));
  // Right and bottom are exclusive, so equal left and right sides leave no column. The next box is
  // empty because its bottom lies above its top.
  EXPECT_TRUE(IsEmpty(PixelBox{3, 1, 3, 5}));
  EXPECT_TRUE(IsEmpty(PixelBox{0, 4, 2, 1}));
  EXPECT_FALSE(IsEmpty(PixelBox{0, 0, 1, 1}));
}

TEST(Rect, HalfOpenBoxesThatTouchDoNotIntersect) {
  const PixelBox a{0, 0, 4, 4};
  // The boxes share pixel (3, 3). The next box starts at column 4, which is already outside a.
  EXPECT_TRUE(Intersects(a, PixelBox{3, 3, 6, 6}));
  EXPECT_FALSE(Intersects(a, PixelBox{4, 0, 6, 4}));
  EXPECT_FALSE(Intersects(a, PixelBox{0, 4, 4, 6}));
}

TEST(Rect, ContainsComparesEverySide) {
  const LabelBox outer{0, 0, 10, 10};
  // A shared side still counts as contained: both boxes end at 10.
  EXPECT_TRUE(Contains(outer, LabelBox{2, 3, 10, 4}));
  EXPECT_FALSE(Contains(outer, LabelBox{-1, 3, 5, 4}));
  EXPECT_FALSE(Contains(LabelBox{}, LabelBox{-1, -1, -1, -1}));
}

TEST(Rect, UnitedIsTheSmallestBoxAroundBoth) {
  // Left and top take the smaller value, right and bottom the larger. The top comes from the
  // second box, the other sides from the first.
  const WorldBox u = United(WorldBox{-0.5, 0.1, 0.2, 0.3}, WorldBox{0.0, -0.2, 0.1, 0.25});
  EXPECT_EQ(u.left, -0.5);
  EXPECT_EQ(u.top, -0.2);
  EXPECT_EQ(u.right, 0.2);
  EXPECT_EQ(u.bottom, 0.3);
}

}  // namespace
}  // namespace velquora
