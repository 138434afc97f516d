// The frame of {p, q}: tabulated values, angles of the triangle, generator properties.
#include "tiling/FundamentalTriangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/Isometry.h"
#include "support/ReferenceGeometry.h"

namespace velquora {
namespace {

using test::DiskDistance;
using test::TriangleAngle;

constexpr double kPi = std::numbers::pi;

// BuildFrameRotations goes first because the triangle step builds on its results. The two
// generator lists are filled too, so that one frame serves every check below.
TilingFrame FullFrame(int p, int q) {
  TilingFrame f;
  BuildFrameRotations(p, q, f);
  BuildHalfTurnGenerators(f);
  BuildVertexRotations(f);
  BuildFrameTriangle(f);
  return f;
}

// In the disk, a point at hyperbolic distance d from the origin has radius tanh(d / 2). An edge is
// 2h long, so tanhH is the radius of the neighbouring vertex and mx = tanh(h / 2) that of the
// edge's midpoint. For {4,5}, h = 0.626870 gives 0.555893 and 0.303559.
struct FrameCase {
  int p, q;
  double h;  // NaN where the table gives none
  double tanhH, mx, cx, cy;
};

class FrameValues : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameValues, MatchTheTable) {
  const FrameCase c = GetParam();
  const TilingFrame f = FullFrame(c.p, c.q);
  // NaN compares unequal to everything, so a missing h has to be skipped rather than compared.
  if (!std::isnan(c.h)) {
    EXPECT_NEAR(f.halfEdge, c.h, 5e-7);
  }
  // 5e-7 is half a unit in the sixth decimal, the precision of the table.
  EXPECT_NEAR(f.tanhEdge, c.tanhH, 5e-7);
  EXPECT_NEAR(f.tanhHalfEdge, c.mx, 5e-7);
  ASSERT_EQ(f.fundamentalTriangle.count, 3);
  // V must be exactly the origin and M exactly on the real axis, hence EQ here and NEAR for the
  // computed coordinates.
  EXPECT_EQ(f.fundamentalTriangle[0].re, 0.0);
  EXPECT_EQ(f.fundamentalTriangle[0].im, 0.0);
  EXPECT_NEAR(f.fundamentalTriangle[1].re, c.mx, 5e-7);
  EXPECT_EQ(f.fundamentalTriangle[1].im, 0.0);
  EXPECT_NEAR(f.fundamentalTriangle[2].re, c.cx, 5e-7);
  EXPECT_NEAR(f.fundamentalTriangle[2].im, c.cy, 5e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, FrameValues,
    ::testing::Values(FrameCase{4, 5, 0.626870, 0.555893, 0.303559, 0.321969, 0.233924},
                      FrameCase{7, 3, 0.283128, 0.275798, 0.140626, 0.150371, 0.260451},
                      FrameCase{4, 6, NAN, 0.707107, 0.414214, 0.448288, 0.258819}));

class FrameGeometry : public ::testing::TestWithParam<std::pair<int, int>> {};

// The angles of the triangle, measured from its side lengths alone: pi/q at V, a right
// angle at M, pi/p at C.
TEST_P(FrameGeometry, TriangleHasTheAnglesOfTheTiling) {
  const auto [p, q] = GetParam();
  const TilingFrame f = FullFrame(p, q);
  const Point v = f.fundamentalTriangle[0], m = f.fundamentalTriangle[1],
              c = f.fundamentalTriangle[2];
  // The angle is taken at the first argument. For {7,3} the three are 60, 90 and about 25.7
  // degrees, a sum below 180 as in any hyperbolic triangle.
  EXPECT_NEAR(TriangleAngle(v, m, c), kPi / q, 1e-9);
  EXPECT_NEAR(TriangleAngle(m, c, v), kPi / 2, 1e-9);
  EXPECT_NEAR(TriangleAngle(c, v, m), kPi / p, 1e-9);
  // Counter-clockwise: C above the real axis.
  EXPECT_GT(c.im, 0.0);
}

TEST_P(FrameGeometry, RotationsAndHalfTurnsFixWhatTheyShould) {
  const auto [p, q] = GetParam();
  const TilingFrame f = FullFrame(p, q);
  const Point v{0, 0}, v1{f.tanhEdge, 0}, m = f.fundamentalTriangle[1],
                                          c = f.fundamentalTriangle[2];
  auto near = [](Point a, Point b) { return std::hypot(a.re - b.re, a.im - b.im) < 1e-12; };

  EXPECT_TRUE(near(Apply(f.faceRotation, c), c));
  // V and v1 are adjacent corners of the face around C, so one turn by 2 pi / p carries the first
  // to the second.
  EXPECT_TRUE(near(Apply(f.faceRotation, v), v1));
  // Directions at C turn by +2 pi / p: a short step from C comes back turned.
  const double eps = 1e-7;
  const Point stepped = Apply(f.faceRotation, Point{c.re + eps, c.im});
  const double turn = std::atan2(stepped.im - c.im, stepped.re - c.re);
  // The remainder compares the angles modulo a full turn. The tolerance is wider than elsewhere
  // because the step from C has finite length.
  EXPECT_NEAR(std::remainder(turn - 2 * kPi / p, 2 * kPi), 0.0, 1e-6);

  EXPECT_TRUE(near(Apply(f.edgeHalfTurn, m), m));
  EXPECT_TRUE(near(Apply(f.edgeHalfTurn, v), v1));
  EXPECT_TRUE(near(Apply(f.edgeHalfTurn, v1), v));

  ASSERT_EQ(f.halfTurnGenerators.count, q);
  ASSERT_EQ(f.vertexRotations.count, q);
  // Index 0 is the identity, so index i in both lists belongs to the neighbour at angle 2 pi i /
  // q.
  EXPECT_EQ(f.vertexRotations[0].a.re, 1.0);
  EXPECT_EQ(f.vertexRotations[0].b.re, 0.0);
  for (int i = 0; i < q; ++i) {
    const double angle = 2 * kPi * i / q;
    const Point neighbour{f.tanhEdge * std::cos(angle), f.tanhEdge * std::sin(angle)};
    const Isometry& g = f.halfTurnGenerators[i];
    EXPECT_TRUE(near(Apply(g, v), neighbour)) << i;
    EXPECT_TRUE(near(Apply(g, neighbour), v)) << i;  // an involution
    const Point twice = Apply(g, Apply(g, Point{0.1, -0.05}));
    EXPECT_TRUE(near(twice, Point{0.1, -0.05})) << i;
    // The reflection in the edge's perpendicular bisector would also swap the two ends and undo
    // itself; only the orientation tells the half turn from it.
    EXPECT_EQ(g.orientation, 1);
    EXPECT_NEAR(DiskDistance(v, neighbour), 2 * f.halfEdge, 1e-9);
    // The rotations turn the first neighbour onto the i-th.
    EXPECT_TRUE(near(Apply(f.vertexRotations[i], v1), neighbour)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, FrameGeometry,
                         ::testing::Values(std::pair{7, 3}, std::pair{4, 5}, std::pair{4, 6},
                                           std::pair{3, 7}, std::pair{5, 4}, std::pair{8, 8},
                                           std::pair{12, 3}));

TEST(FaceCentre, WithInfinitePLiesOnTheUnitCircle) {
  Point c;
  // A face with infinitely many sides has its centre at infinity, which in the disk is a point of
  // the rim, here in direction pi / q.
  FaceCentre(0.0, 5, c);
  EXPECT_NEAR(c.re, std::cos(kPi / 5), 1e-15);
  EXPECT_NEAR(c.im, std::sin(kPi / 5), 1e-15);
}

TEST(HalfEdgeLength, ZeroStandsForInfinity) {
  // q infinite: sin(pi/q) = 0, the quotient is infinite and so is the edge.
  EXPECT_TRUE(std::isinf(HalfEdgeLength(5, 0)));
  // p infinite: cos(pi/p) = 1.
  EXPECT_NEAR(HalfEdgeLength(0, 3), std::acosh(1.0 / std::sin(kPi / 3)), 1e-12);
}

TEST(HyperbolicPair, AcceptsExactlyTheHyperbolicPairs) {
  struct Case {
    int p, q;
    bool hyperbolic;
  };
  // A pair is hyperbolic when p and q are positive and (p - 2)(q - 2) > 4: {7,3} gives 5, while
  // {4,4} and {3,6} give exactly 4 and are Euclidean. {-5,-5} gives 49, so the sign needs its own
  // test. The last pair overflows a product taken in 32 bits.
  const Case cases[] = {{7, 3, true},       {3, 7, true},
                        {4, 5, true},       {5, 4, true},
                        {4, 4, false},      {3, 6, false},
                        {6, 3, false},      {3, 3, false},
                        {2, 100, false},    {100, 2, false},
                        {0, 7, false},      {-5, -5, false},
                        {10000, 100, true}, {2147483647, 2147483647, true}};
  for (const Case& c : cases)
    EXPECT_EQ(IsHyperbolicPair(c.p, c.q), c.hyperbolic) << c.p << "," << c.q;
}

TEST(BuildFundamentalTriangle, MatchesTheFrameAndRefusesOtherPairs) {
  const std::optional<Vector<Point>> built = BuildFundamentalTriangle(7, 3);
  ASSERT_TRUE(built);
  const Vector<Point>& triangle = *built;
  const TilingFrame f = FullFrame(7, 3);
  ASSERT_EQ(triangle.count, 3);
  for (int i = 0; i < 3; ++i) {
    // Exact equality: both routes must give the same doubles, not just close ones.
    EXPECT_EQ(triangle[i].re, f.fundamentalTriangle[i].re);
    EXPECT_EQ(triangle[i].im, f.fundamentalTriangle[i].im);
  }
  EXPECT_FALSE(BuildFundamentalTriangle(4, 4));
  EXPECT_FALSE(BuildFundamentalTriangle(2, 9));
}

TEST(HugeOrders, GiveAFiniteFrame) {
  // Here C lies only about 1e-5 inside the unit circle, so lost precision could push it onto the
  // rim, where distances are infinite.
  const TilingFrame f = FullFrame(10000, 100);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::isfinite(f.fundamentalTriangle[i].re));
    EXPECT_TRUE(std::isfinite(f.fundamentalTriangle[i].im));
    EXPECT_LT(std::hypot(f.fundamentalTriangle[i].re, f.fundamentalTriangle[i].im), 1.0);
  }
  EXPECT_TRUE(std::isfinite(f.halfEdge));
  EXPECT_LT(f.tanhEdge, 1.0);
}

}  // namespace
}  // namespace velquora
