// The fold into the fundamental triangle against the Schwarz triangle's own fold.
#include "pixels/TriangleFold.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/Isometry.h"
#include "schwarz/SchwarzTriangle.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

constexpr int kReflections = 1000;

// Points spread over the disk out to radius 0.95, on a spiral.
std::vector<Point> SpiralPoints() {
  std::vector<Point> points;
  for (int k = 1; k <= 200; ++k) {
    const double r = 0.95 * std::sqrt(k / 200.0);
    points.push_back({r * std::cos(2.4 * k), r * std::sin(2.4 * k)});
  }
  return points;
}

// The Schwarz triangle's own fold of z (the lines renderer's picking) into the triangle
// with these corners: the reference.
std::optional<SchwarzFold> SchwarzFoldOf(const Vector<Point>& triangle, Point z) {
  SchwarzTriangle polygon;
  polygon.Resize(3);
  for (int i = 0; i < 3; ++i) polygon[i] = triangle[i];
  return FoldIntoSchwarzTriangle(polygon, z.re, z.im);
}

// The picking fold of the lines renderer's window (another algorithm: it walks the
// polygon's edges) brings every point to the same place by as many reflections, up to
// their parity.
TEST(TriangleFold, AgreesWithTheSchwarzTriangleFold) {
  for (const auto& [p, q] : {std::pair{7, 3}, {4, 5}, {3, 8}, {5, 4}}) {
    SCOPED_TRACE(std::to_string(p) + "," + std::to_string(q));
    const TriangleFold fold(p, q);
    const std::optional<Vector<Point>> triangle = BuildFundamentalTriangle(p, q);
    ASSERT_TRUE(triangle.has_value());
    for (const Point z : SpiralPoints()) {
      const std::optional<SchwarzFold> reference = SchwarzFoldOf(*triangle, z);
      const std::optional<FoldedPoint> folded = fold.Fold(z, kReflections);
      ASSERT_TRUE(folded.has_value());
      EXPECT_TRUE(fold.Inside(folded->point));
      if (!reference) continue;
      const Point expected = Apply(reference->folding, z);
      EXPECT_NEAR(folded->point.re, expected.re, 1e-9);
      EXPECT_NEAR(folded->point.im, expected.im, 1e-9);
      EXPECT_EQ(folded->Odd(), (reference->reflections & 1) != 0);
    }
  }
}

// A point on a mirror line through V (within rounding: the pixel centres of a diagonal)
// comes to rest on the side it lies on, by at most one reflection, not lost in a fold that
// reflects it onto itself.
TEST(TriangleFold, PointsOnTheMirrorsThroughTheCentreComeToRest) {
  for (const int q : {4, 5, 6, 8}) {
    SCOPED_TRACE(q);
    const TriangleFold fold(5, q);
    for (int k = 0; k < 2 * q; ++k) {
      const double angle = k * std::numbers::pi / q;
      for (const double r : {0.01, 0.05, 0.1}) {
        const Point z{r * std::cos(angle), r * std::sin(angle)};
        const std::optional<FoldedPoint> folded = fold.Fold(z, kReflections);
        ASSERT_TRUE(folded.has_value()) << k << " " << r;
        EXPECT_NEAR(std::hypot(folded->point.re, folded->point.im), r, 1e-12);
      }
    }
    // The diagonal's pixel centres, x == y exactly.
    if (q == 4) {
      for (const double t : {0.02, 0.05}) {
        const std::optional<FoldedPoint> folded = fold.Fold({t, t}, kReflections);
        ASSERT_TRUE(folded.has_value()) << t;
        EXPECT_LE(folded->reflections, 1);
      }
    }
  }
}

// The derivative carries a short step as the fold carries the step's ends.
TEST(TriangleFold, DerivativeCarriesShortSteps) {
  constexpr double kStep = 1e-7;
  const TriangleFold fold(7, 3);
  for (const Point z : SpiralPoints()) {
    const std::optional<FoldedPoint> at = fold.Fold(z, kReflections);
    ASSERT_TRUE(at.has_value());
    for (const Point u : {Point{1.0, 0.0}, Point{0.6, 0.8}}) {
      const std::optional<FoldedPoint> next = fold.Fold(z + u * kStep, kReflections);
      ASSERT_TRUE(next.has_value());
      if (next->reflections != at->reflections) continue;  // across a side
      const Point moved = (next->point - at->point) * (1.0 / kStep);
      const Point expected = at->derivative * (at->Odd() ? Conj(u) : u);
      EXPECT_NEAR(moved.re, expected.re, 1e-4 * (1.0 + std::hypot(expected.re, expected.im)));
      EXPECT_NEAR(moved.im, expected.im, 1e-4 * (1.0 + std::hypot(expected.re, expected.im)));
    }
  }
}

// The isometry rebuilt from a fold is the one the Schwarz triangle's fold composes (one
// element of the group takes a point to its place in the triangle), over the whole disk.
TEST(TriangleFold, FoldingIsometryIsTheFoldsComposedReflections) {
  for (const auto& [p, q] : {std::pair{7, 3}, {4, 5}}) {
    SCOPED_TRACE(std::to_string(p) + "," + std::to_string(q));
    const TriangleFold fold(p, q);
    const std::optional<Vector<Point>> triangle = BuildFundamentalTriangle(p, q);
    ASSERT_TRUE(triangle.has_value());
    for (const Point z : SpiralPoints()) {
      const std::optional<SchwarzFold> reference = SchwarzFoldOf(*triangle, z);
      const std::optional<FoldedPoint> folded = fold.Fold(z, kReflections);
      if (!reference || !folded) continue;
      const Isometry rebuilt = FoldingIsometry(z, *folded);
      EXPECT_EQ(rebuilt.orientation < 0, folded->Odd());
      for (const Point w : {z, Point{0.0, 0.0}, Point{0.5, -0.3}, Point{-0.2, 0.7}}) {
        const Point expected = Apply(reference->folding, w);
        const Point got = Apply(rebuilt, w);
        EXPECT_NEAR(got.re, expected.re, 1e-8);
        EXPECT_NEAR(got.im, expected.im, 1e-8);
      }
    }
  }
}

}  // namespace
}  // namespace velquora
