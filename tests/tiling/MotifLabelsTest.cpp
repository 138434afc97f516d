// Label texts and the element labels' offset.
#include "tiling/MotifLabels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/Isometry.h"

namespace velquora {
namespace {

TEST(Motif, ElementLabelOffsetFollowsTheFirstTwoIsometries) {
  Vector<Isometry> list(2);
  list[0] = IdentityIsometry;
  list[1] = Translation({0.5, 0.0});
  const Point o = ElementLabelOffset(list);
  const double v = std::tanh(0.25 * 2 * std::atanh(0.5) / 2);
  EXPECT_NEAR(o.re, v, 1e-12);
  EXPECT_NEAR(o.im, 0.3 * v, 1e-12);
  list[1] = Rotation(1.0);
  EXPECT_DOUBLE_EQ(ElementLabelOffset(list).re, 0.08);
  EXPECT_DOUBLE_EQ(ElementLabelOffset(Vector<Isometry>(1)).im, 0.03);
  EXPECT_EQ(SegmentLabel(-3, 12, 1), "-3:12");
  EXPECT_EQ(ElementLabel(7, -1), "[7]");
}

// Labels read as printf's "%i" writes them, for every orientation and the ends of int.
TEST(Motif, LabelTextsAreThoseOfPrintf) {
  const int values[] = {0, 1, 9, 10, 60193, -3, 2147483647, -2147483647 - 1};
  for (const int a : values) {
    for (const int b : values) {
      for (const int orientation : {1, -1, 0}) {
        char segment[64];
        char element[64];
        const bool mirrored = orientation == -1;
        std::snprintf(segment, sizeof segment, mirrored ? "[%i:%i]" : "%i:%i", a, b);
        std::snprintf(element, sizeof element, mirrored ? "[%i]" : "%i", a);
        EXPECT_EQ(SegmentLabel(a, b, orientation), segment);
        EXPECT_EQ(ElementLabel(a, orientation), element);
      }
    }
  }
}

}  // namespace
}  // namespace velquora
