// The motifs: point orders, the pairs each coefficient rule keeps, the snub's mirror.
#include "tiling/Motifs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "TestCoefficients.h"
#include "geometry/Isometry.h"
#include "support/ReferenceGeometry.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Checks the motif builders against hand-written pair lists and against distances measured in the
// disk. The tests build a frame first, pass it with three coefficients to a builder, then look at
// the points, the pairs in use and the slot counts. The frame's four steps run in a fixed order,
// from the rotations to the triangle whose corners 0, 1 and 2 are V, M and C. The primal and snub
// builders return an optional, so their tests assert that it holds a motif before reading it; the
// other builders return the motif itself.
TilingFrame Frame(int p = 7, int q = 3) {
  TilingFrame f;
  BuildFrameRotations(p, q, f);
  BuildHalfTurnGenerators(f);
  BuildVertexRotations(f);
  BuildFrameTriangle(f);
  return f;
}

// Reads up to pairCount, not segments.count: the latter counts slots, and slots past pairCount are
// not part of the figure.
Pairs PairsOf(const Motif& m) {
  Pairs out;
  for (int i = 0; i < m.pairCount; ++i) out.emplace_back(m.segments[i].from, m.segments[i].to);
  return out;
}

// Euclidean distance in disk coordinates. A NaN coordinate makes the comparison false, so a broken
// point never passes as near.
bool Near(Point a, Point b, double eps = 1e-9) {
  return std::hypot(a.re - b.re, a.im - b.im) < eps;
}

// Three coefficients and the pairs expected from each builder, in the order the builder must store
// them.
struct PairCase {
  double w0, w1, w2;
  Pairs dual, primal;
};

class CoefficientRules : public ::testing::TestWithParam<PairCase> {};

TEST_P(CoefficientRules, KeepThePairsOfTheirCoefficients) {
  const PairCase c = GetParam();
  const TilingFrame f = Frame();
  const Vector<double> w = Coefficients(c.w0, c.w1, c.w2);
  const Motif dual = BuildDualMotif(f, w);
  // The counts are the same for every case, however few pairs are kept: (1, 0, 0) keeps one dual
  // pair and still has four segment slots.
  EXPECT_EQ(dual.points.count, 3);
  EXPECT_EQ(dual.segments.count, 4);
  EXPECT_EQ(PairsOf(dual), c.dual);
  const std::optional<Motif> built = BuildPrimalMotif(f, w);
  ASSERT_TRUE(built);
  const Motif& primal = *built;
  EXPECT_EQ(primal.points.count, 7);
  EXPECT_EQ(primal.segments.count, 6);
  EXPECT_EQ(PairsOf(primal), c.primal);
}

// In the dual, a nonzero w0 keeps {1, 2}, w1 keeps {0, 2} and w2 keeps {0, 1}. In the primal, w2,
// w0 and w1 keep the legs from W to feet 1, 2 and 3, and a pair such as {1, 4} continues from a
// foot to its mirror image. So (0.5, 0, 0.5) gives two dual pairs and two primal legs with their
// continuations.
INSTANTIATE_TEST_SUITE_P(
    Presets, CoefficientRules,
    ::testing::Values(
        PairCase{1, 0, 0, {{1, 2}}, {{0, 2}}},                                      // primal
        PairCase{0, 0, 1, {{0, 1}}, {{0, 1}}},                                      // dual
        PairCase{0.5, 0, 0.5, {{1, 2}, {0, 1}}, {{0, 1}, {1, 4}, {0, 2}, {2, 5}}},  // runcinated
        PairCase{1,
                 1,
                 1,
                 {{1, 2}, {0, 2}, {0, 1}},
                 {{0, 1}, {1, 4}, {0, 2}, {2, 5}, {0, 3}, {3, 6}}},  // omnitruncated
        // W on VM: its foot on MC is M, and the half beyond M is left to the other copy.
        PairCase{0.5, 0.5, 0, {{1, 2}, {0, 2}}, {{0, 2}, {0, 3}, {3, 6}}},
        // Only an exact 0.0 removes a segment.
        PairCase{1,
                 1e-12,
                 1e-12,
                 {{1, 2}, {0, 2}, {0, 1}},
                 {{0, 1}, {1, 4}, {0, 2}, {2, 5}, {0, 3}, {3, 6}}}));

TEST(PrimalMotif, PointsAreWFeetAndMirrorImages) {
  const TilingFrame f = Frame();
  const Vector<Point>& t = f.fundamentalTriangle;
  const std::optional<Motif> built = BuildPrimalMotif(f, Coefficients(1, 1, 1));
  ASSERT_TRUE(built);
  const Motif& m = *built;
  const Point w = m.points[0];
  // W is equidistant from the three sides.
  const double d0 = test::DistanceToGeodesic(w, t[0], t[1]);
  const double d1 = test::DistanceToGeodesic(w, t[1], t[2]);
  const double d2 = test::DistanceToGeodesic(w, t[2], t[0]);
  EXPECT_NEAR(d0, d1, 1e-9);
  EXPECT_NEAR(d1, d2, 1e-9);
  // Side k runs from corner k to the next, with its foot at k + 1 and its mirror image at k + 4.
  // For k = 2 the side is CV, closed by the modulo, with points 3 and 6.
  for (int k = 0; k < 3; ++k) {
    const Point a = t[k], b = t[(k + 1) % 3];
    const Point foot = m.points[k + 1], mirror = m.points[k + 4];
    EXPECT_NEAR(test::DistanceToGeodesic(foot, a, b), 0.0, 1e-9) << k;
    // d0 serves for all three sides because the distances were just shown to be equal.
    EXPECT_NEAR(test::DistanceToGeodesic(mirror, a, b), d0, 1e-9) << k;
    // The mirror image lies as far beyond the foot as W before it.
    EXPECT_NEAR(test::DiskDistance(w, foot), test::DiskDistance(foot, mirror), 1e-9) << k;
  }
}

// With a single nonzero coefficient W falls on a corner, and the foot on the side opposite that
// corner is M, where VM and MC meet at a right angle.
TEST(PrimalMotif, PrimalAndDualCoefficientsPutWOnTheirCorners) {
  const TilingFrame f = Frame();
  const std::optional<Motif> atVertex = BuildPrimalMotif(f, Coefficients(1, 0, 0));
  ASSERT_TRUE(atVertex);
  EXPECT_TRUE(Near(atVertex->points[0], f.fundamentalTriangle[0]));
  EXPECT_TRUE(Near(atVertex->points[2], f.fundamentalTriangle[1]));  // its foot on MC is M
  const std::optional<Motif> atCentre = BuildPrimalMotif(f, Coefficients(0, 0, 1));
  ASSERT_TRUE(atCentre);
  EXPECT_TRUE(Near(atCentre->points[0], f.fundamentalTriangle[2]));
  EXPECT_TRUE(Near(atCentre->points[1], f.fundamentalTriangle[1]));  // its foot on VM is M
}

// All-zero coefficients single out no point, and a NaN would spread into each coordinate computed
// from it, so the result must be empty rather than a motif.
TEST(Motifs, FailedWythoffPointsFailTheMotif) {
  const TilingFrame f = Frame();
  EXPECT_FALSE(BuildPrimalMotif(f, Coefficients(0, 0, 0)));
  EXPECT_FALSE(BuildSnubMotif(f, Coefficients(0, 0, 0), 0));
  EXPECT_FALSE(BuildPrimalMotif(f, Coefficients(NAN, 1, 1)));
}

TEST(SnubMotif, PointsFollowTheRotations) {
  const TilingFrame f = Frame();
  const std::optional<Motif> built = BuildSnubMotif(f, Coefficients(1, 1, 1), 0);
  ASSERT_TRUE(built);
  const Motif& m = *built;
  // An assertion, since the lines below index up to point 5.
  ASSERT_EQ(m.points.count, 6);
  EXPECT_EQ(m.segments.count, 4);
  // All four pairs start at W. Point 5 is stored but ends none of them.
  EXPECT_EQ(PairsOf(m), (Pairs{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
  const Point w = m.points[0];
  EXPECT_TRUE(Near(m.points[1], Apply(f.vertexRotation, w)));
  // Points 2 and 5 are images under the inverse rotations; turning them forward must give W back,
  // which needs no inverse here.
  EXPECT_TRUE(Near(Apply(f.vertexRotation, m.points[2]), w));
  // The order matters: W is turned about the vertex first and the result about the face centre.
  EXPECT_TRUE(Near(m.points[3], Apply(f.faceRotation, m.points[1])));
  EXPECT_TRUE(Near(m.points[4], Apply(f.faceRotation, w)));
  EXPECT_TRUE(Near(Apply(f.faceRotation, m.points[5]), w));
}

TEST(SnubMotif, ParityMirrorsTheFigure) {
  const TilingFrame f = Frame();
  const std::optional<Motif> left = BuildSnubMotif(f, Coefficients(0.3, 0.5, 0.2), 0);
  const std::optional<Motif> right = BuildSnubMotif(f, Coefficients(0.3, 0.5, 0.2), 1);
  ASSERT_TRUE(left);
  ASSERT_TRUE(right);
  for (int i = 0; i < 6; ++i) {
    // Exact equality, because mirroring in the real axis only flips the sign of the imaginary part
    // and rounds nothing.
    EXPECT_EQ(right->points[i].re, left->points[i].re);
    EXPECT_EQ(right->points[i].im, -left->points[i].im);
  }
  // The mirror moves points but renumbers none, so both figures share one pair list.
  EXPECT_EQ(PairsOf(*left), PairsOf(*right));
}

TEST(MidpointSplitAndIsoscelesMeshMotifs, HaveTheirPointsAndPairs) {
  const TilingFrame f = Frame();
  const Motif one = BuildMidpointSplitMotif(f);
  EXPECT_EQ(one.points.count, 5);
  EXPECT_EQ(one.segments.count, 10);
  EXPECT_EQ(PairsOf(one), (Pairs{{0, 3}, {0, 1}, {1, 3}, {3, 2}, {3, 4}, {1, 4}}));
  // The neighbouring vertex on the positive real axis; V itself is the origin.
  const Point v1{f.tanhEdge, 0};
  const Point c = f.fundamentalTriangle[2];
  // [4] is the midpoint of V1 and C.
  EXPECT_NEAR(test::DiskDistance(one.points[4], v1), test::DiskDistance(one.points[4], c), 1e-9);
  EXPECT_NEAR(test::DiskDistance(one.points[3], Point{0, 0}), test::DiskDistance(one.points[3], c),
              1e-9);

  const Motif two = BuildIsoscelesMeshMotif(f);
  EXPECT_EQ(two.points.count, 15);
  EXPECT_EQ(two.segments.count, 32);
  // Fewer pairs than the 32 slots, so a loop over segments.count would run past the figure.
  EXPECT_EQ(two.pairCount, 24);
  EXPECT_TRUE(Near(two.points[4], c));
  EXPECT_TRUE(Near(two.points[8], v1));
  EXPECT_TRUE(Near(two.points[10], f.fundamentalTriangle[1]));
  // [1], [2], [3] at a quarter, half and three quarters from V to C.
  const double vc = test::DiskDistance(Point{0, 0}, c);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(test::DiskDistance(Point{0, 0}, two.points[i]), vc * i / 4, 1e-9) << i;
    // Points 1 to 7 run from V up to C at 4 and down towards V1 at 8, so the second leg is counted
    // backwards: i = 1 checks point 7, a quarter of the way from V1 to C, and i = 3 checks point
    // 5.
    EXPECT_NEAR(test::DiskDistance(v1, two.points[8 - i]), vc * i / 4, 1e-9) << i;
  }
  EXPECT_EQ(two.segments[0].from, 3);
  EXPECT_EQ(two.segments[0].to, 4);
  // Slot 23 is the last pair in use, pairCount - 1.
  EXPECT_EQ(two.segments[23].from, 11);
  EXPECT_EQ(two.segments[23].to, 10);
}

}  // namespace
}  // namespace velquora
