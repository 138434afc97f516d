// How many straight lines an arc gets on an antialiased target: as many as its length needs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tiling/DrawArc.h"

namespace velquora {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Rounding of the sagitta's two routes (the count's sine, the test's cosine).
constexpr double kSagittaSlack = 1e-9;

// How far the middle of a piece turning by `turn` on radius r lies from the circle.
double Sagitta(double radius, double turn) {
  return radius * (1.0 - std::cos(0.5 * turn));
}

TEST(ArcPieces, EachPieceStaysWithinATenthOfAPixelAndNoFewerWould) {
  for (const double radius : {0.6, 1.5, 4.0, 30.0, 400.0, 2300.0}) {
    for (const double turn : {0.05, 0.3, 1.0, 2.5, 6.2, kTwoPi}) {
      const double length = radius * turn;
      if (length < 1.0) continue;
      SCOPED_TRACE(testing::Message() << "radius " << radius << ", turn " << turn);
      const int n = ArcPieceCount(length, 1.0 / radius);
      ASSERT_GE(n, 1);
      EXPECT_LE(Sagitta(radius, turn / n), kPieceDeviation + kSagittaSlack);
      if (n > 1) {
        EXPECT_GT(Sagitta(radius, turn / (n - 1)), kPieceDeviation);
      }
      EXPECT_EQ(ArcPieceCount(-length, -1.0 / radius), n);  // either sense
    }
  }
}

TEST(ArcPieces, ShortStraightAndUnboundedArcs) {
  for (const double length : {0.0, 0.3, 0.999}) {
    for (const double curvature : {0.0, 0.01, 1.0, 3.0}) {
      EXPECT_EQ(ArcPieceCount(length, curvature), 1) << length << " " << curvature;
    }
  }
  EXPECT_EQ(ArcPieceCount(5000.0, 0.0), 1);           // a straight line
  EXPECT_EQ(ArcPieceCount(kTwoPi * 1e5, 1e-5), 343);  // a huge circle: a full turn's worth
  EXPECT_EQ(ArcPieceCount(NAN, 1.0), 0);
  EXPECT_EQ(ArcPieceCount(INFINITY, 1.0), 0);
  EXPECT_EQ(ArcPieceCount(10.0, NAN), 0);
}

}  // namespace
}  // namespace velquora
