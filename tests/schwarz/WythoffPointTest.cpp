// The Wythoff point of coefficient triples in the {7,3} triangle, and its cevians.
#include "schwarz/WythoffPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/Numeric.h"
#include "scene/TruncationPresets.h"
#include "schwarz/GeodesicConstructions.h"
#include "support/ReferenceGeometry.h"

namespace velquora {
namespace {

using test::ChordCross;
using test::FundamentalTriangle;
using test::InsideTriangle;

// Also serves as the slack of the inside tests, since a triple with a zero coefficient puts its
// point on a side, where rounding may push it slightly out.
constexpr double kRoundoff = 1e-9;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Vector<double> Triple(double c0, double c1, double c2) {
  Vector<double> c(3);
  c[0] = c0;
  c[1] = c1;
  c[2] = c2;
  return c;
}

Vector<Point> Pair(Point a, Point b) {
  Vector<Point> v(2);
  v[0] = a;
  v[1] = b;
  return v;
}

Vector<double> Weights(double a, double b) {
  Vector<double> v(2);
  v[0] = a;
  v[1] = b;
  return v;
}

TEST(WythoffPoint, TheTestTriangleOfSevenThreeIsTheKnownOne) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  EXPECT_NEAR(t[1].re, 0.140626, 1e-6);
  // The face centre lies in the direction atan2(0.260451, 0.150371) = pi/3, the triangle's angle
  // at vertex 0, for q = 3.
  EXPECT_NEAR(t[2].re, 0.150371, 1e-6);
  EXPECT_NEAR(t[2].im, 0.260451, 1e-6);
}

TEST(WythoffPoint, OfEveryTruncationPresetLiesInTheTriangle) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  for (int i = 0; i < kTruncationPresetCount; ++i) {
    const double* c = TruncationPresets[i];
    const std::optional<Point> w = WythoffPointFromCoefficients(Triple(c[0], c[1], c[2]), t);
    ASSERT_TRUE(w) << i;
    EXPECT_TRUE(InsideTriangle(*w, t[0], t[1], t[2], kRoundoff)) << i;
  }
}

TEST(WythoffPoint, UnitCoefficientsGiveTheirVertex) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  for (int k = 0; k < 3; ++k) {
    Vector<double> c = Triple(0, 0, 0);
    c[k] = 1;
    const std::optional<Point> w = WythoffPointFromCoefficients(c, t);
    ASSERT_TRUE(w) << k;
    EXPECT_NEAR(w->re, t[k].re, kRoundoff) << k;
    EXPECT_NEAR(w->im, t[k].im, kRoundoff) << k;
  }
}

TEST(WythoffPoint, ZeroCoefficientPutsThePointOnTheOppositeSide) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  const std::optional<Point> w = WythoffPointFromCoefficients(Triple(0.5, 0.5, 0), t);
  ASSERT_TRUE(w);
  EXPECT_NEAR(w->im, 0.0, kRoundoff);  // side 01 lies on the real axis
  // Both bounds are strict: with two equal weights the point must fall between vertices 0 and 1,
  // not on either of them.
  EXPECT_GT(w->re, 0.0);
  EXPECT_LT(w->re, t[1].re);
  const std::optional<Point> onSide = WythoffPointFromCoefficients(Triple(0, 0.3, 0.7), t);
  ASSERT_TRUE(onSide);
  EXPECT_NEAR(ChordCross(t[1], t[2], *onSide), 0.0, kRoundoff);  // on side 12
}

TEST(WythoffPoint, OnlyTheRatiosOfEachPairMatter) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  const std::optional<Point> a = WythoffPointFromCoefficients(Triple(1, 1, 1), t);
  const std::optional<Point> b = WythoffPointFromCoefficients(Triple(2, 2, 2), t);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NEAR(a->re, b->re, 1e-14);
  EXPECT_NEAR(a->im, b->im, 1e-14);
}

TEST(WythoffPoint, OfScaledCoefficientsIsThatOfTheNormalisedTriple) {
  // Only the ratios make the point: each triple at several scales against the triple
  // divided by its sum. Two nonzero coefficients summing past 4/3 once chose two
  // cevians along one side.
  struct Case {
    // The array sits in a struct because a std::vector cannot hold bare arrays as elements.
    double c[3];
  };
  std::vector<Case> triples;
  for (int i = 0; i < kTruncationPresetCount; ++i) {
    const double* c = TruncationPresets[i];
    triples.push_back({{c[0], c[1], c[2]}});
  }
  // Several of these have one zero and a sum above 4/3, such as (0.8, 0.8, 0) with 1.6 and (1, 0,
  // 0.5) with 1.5; (0.2, 0.3, 0.5) is normalised already.
  for (const Case& c :
       {Case{{1, 0, 1}}, Case{{2, 2, 0}}, Case{{0, 2, 2}}, Case{{0.8, 0.8, 0}},
        Case{{0.2, 0.3, 0.5}}, Case{{3, 1, 2}}, Case{{0.1, 0.7, 0.4}}, Case{{1, 0, 0.5}}}) {
    triples.push_back(c);
  }
  const struct { int p, q; } pairs[] = {{7, 3}, {5, 4}, {4, 5}, {3, 8}};
  for (const auto& pq : pairs) {
    const Vector<Point> t = FundamentalTriangle(pq.p, pq.q);
    for (const Case& k : triples) {
      // The sum must not be zero. For (3, 1, 2) it is 6, and the reference triple becomes (1/2,
      // 1/6, 1/3).
      const double sum = k.c[0] + k.c[1] + k.c[2];
      const std::optional<Point> reference =
          WythoffPointFromCoefficients(Triple(k.c[0] / sum, k.c[1] / sum, k.c[2] / sum), t);
      ASSERT_TRUE(reference);
      // The scales carry one triple across the 4/3 mark: the pair of (0.8, 0.8, 0) sums to 0.016
      // at the smallest scale, 1.6 at scale 1 and 160 at the largest.
      for (const double scale : {0.01, 1.0, 2.0, 10.0, 100.0}) {
        const std::optional<Point> w =
            WythoffPointFromCoefficients(Triple(scale * k.c[0], scale * k.c[1], scale * k.c[2]), t);
        ASSERT_TRUE(w) << pq.p << "," << pq.q << " (" << k.c[0] << "," << k.c[1] << "," << k.c[2]
                       << ") x" << scale;
        EXPECT_NEAR(w->re, reference->re, 1e-12) << k.c[0] << "," << k.c[1] << "," << k.c[2];
        EXPECT_NEAR(w->im, reference->im, 1e-12) << k.c[0] << "," << k.c[1] << "," << k.c[2];
      }
    }
  }
}

TEST(WythoffPoint, OfTriplesAtTheEndsOfTheDoublesIsThatOfTheirRatios) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  // Adding coefficients of this size directly overflows to infinity, already for three times
  // 1e308. At the other end, 5e-324 is the smallest positive double, and halving it gives zero.
  const double huge = std::numeric_limits<double>::max();
  const struct {
    // Each scaled triple stands beside a plain one of the same ratios: huge to huge / 3 is 3 to 1,
    // hence 0.75 and 0.25.
    Vector<double> scaled, plain;
  } cases[] = {
      {Triple(1e308, 1e308, 1e308), Triple(1, 1, 1)},
      {Triple(huge, 0, huge), Triple(1, 0, 1)},
      {Triple(huge, huge / 3, 0), Triple(0.75, 0.25, 0)},
      {Triple(1e-300, 1e-300, 1e-300), Triple(1, 1, 1)},
      {Triple(5e-324, 0, 0), Triple(1, 0, 0)},
  };
  for (const auto& k : cases) {
    const std::optional<Point> a = WythoffPointFromCoefficients(k.scaled, t);
    const std::optional<Point> b = WythoffPointFromCoefficients(k.plain, t);
    ASSERT_TRUE(a) << k.scaled[0];
    ASSERT_TRUE(b);
    EXPECT_NEAR(a->re, b->re, 1e-14) << k.scaled[0];
    EXPECT_NEAR(a->im, b->im, 1e-14) << k.scaled[0];
  }
}

TEST(WythoffPoint, OfDegenerateCoefficientsIsNone) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  // Three zeros have no ratios to place a point by, and a NaN must be refused wherever it stands,
  // even beside two usable coefficients.
  const Vector<double> cases[] = {
      Triple(0, 0, 0),
      Triple(kNaN, 0.5, 0.5),
      Triple(kNaN, kNaN, kNaN),
      Triple(0.5, 0.5, kNaN),
  };
  for (const Vector<double>& c : cases) EXPECT_FALSE(WythoffPointFromCoefficients(c, t));
  EXPECT_FALSE(WythoffPointFromCoefficients(Vector<double>(2), t));  // too few
}

TEST(WythoffPoint, NegativeCoefficientsGiveAFinitePointOrNone) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  const double values[] = {-2, -1, -0.5, 0, 0.5, 1};
  // Counts the points obtained from the 216 triples. Without it the test would pass if every call
  // returned none, as the check inside the loop would never run.
  int met = 0;
  for (const double a : values) {
    for (const double b : values) {
      for (const double c : values) {
        const std::optional<Point> w = WythoffPointFromCoefficients(Triple(a, b, c), t);
        if (w) {
          ++met;
          // A NaN fails this comparison as well, so it checks that the point is finite and inside
          // the disk at once.
          EXPECT_LT(ModulusSquared(*w), 1.0);
        }
      }
    }
  }
  EXPECT_GT(met, 0);
}

TEST(WythoffPoint, IsContinuousAcrossTheIdealVertexThreshold) {
  // A face centre moved to just inside and just outside the radius where it is treated
  // as ideal: the two constructions must nearly agree.
  Vector<Point> t = FundamentalTriangle(7, 3);
  // The direction of the face centre is kept and only its radius changes, so the two triangles
  // differ by a shift of 1e-6 along one ray.
  const double angle = std::atan2(t[2].im, t[2].re);
  Vector<Point> inner = t, outer = t;
  // This centre is 1.5e-6 from the circle and the next one 5e-7, on either side of the threshold.
  inner[2] = {0.9999985 * std::cos(angle), 0.9999985 * std::sin(angle)};
  outer[2] = {0.9999995 * std::cos(angle), 0.9999995 * std::sin(angle)};
  for (int i = 0; i < kTruncationPresetCount; ++i) {
    const double* c = TruncationPresets[i];
    if (c[2] == 1) continue;  // the ideal vertex itself
    const std::optional<Point> a = WythoffPointFromCoefficients(Triple(c[0], c[1], c[2]), inner);
    const std::optional<Point> b = WythoffPointFromCoefficients(Triple(c[0], c[1], c[2]), outer);
    ASSERT_TRUE(a) << i;
    ASSERT_TRUE(b) << i;
    // The tolerance is a hundred times the shift of the vertex, which leaves room for the change
    // of construction but not for a jump.
    EXPECT_NEAR(a->re, b->re, 1e-4) << i;
    EXPECT_NEAR(a->im, b->im, 1e-4) << i;
    // Treating the vertex as ideal costs an error of the order of its distance to the circle.
    EXPECT_TRUE(InsideTriangle(*b, outer[0], outer[1], outer[2], 1e-6)) << i;
  }
}

TEST(WythoffPoint, OfEveryPresetLiesInATriangleWithAnIdealVertex) {
  // {infinity, 3}: the face centre is on the circle.
  Vector<Point> t = FundamentalTriangle(7, 3);
  // The midpoint's distance d has cosh d = cos(pi/p) / sin(pi/q), and the cosine tends to 1 as p
  // grows. For q = 3, cosh d = 1.1547, d = 0.5493 and the disk radius tanh(d/2) is 0.26795.
  t[1] = {std::tanh(0.5 * std::acosh(1.0 / std::sin(test::kPi / 3))), 0.0};
  // Same direction pi/3 as in the finite triangle, now with modulus 1.
  t[2] = {std::cos(test::kPi / 3), std::sin(test::kPi / 3)};
  for (int i = 0; i < kTruncationPresetCount; ++i) {
    const double* c = TruncationPresets[i];
    if (c[2] == 1) continue;  // the ideal vertex itself
    const std::optional<Point> w = WythoffPointFromCoefficients(Triple(c[0], c[1], c[2]), t);
    ASSERT_TRUE(w) << i;
    EXPECT_LT(ModulusSquared(*w), 1.0) << i;
    EXPECT_TRUE(InsideTriangle(*w, t[0], t[1], t[2], kRoundoff)) << i;
  }
}

TEST(CevianEndpoint, RunsThroughTheVertexOfAUnitWeight) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  Vector<Point> ideal = t;
  ideal[2] = {std::cos(test::kPi / 3), std::sin(test::kPi / 3)};
  // The cast gives both entries one pointer type: t is const and ideal is not, and a braced list
  // in a range for needs a single element type.
  for (const Vector<Point>* tri : {&t, static_cast<const Vector<Point>*>(&ideal)}) {
    const Point v = (*tri)[2];
    const Vector<Point> others = Pair((*tri)[0], (*tri)[1]);
    for (int k = 0; k < 2; ++k) {
      // Starts far outside the disk, with squared modulus 162, so an endpoint that is never
      // written fails the circle check below.
      Point e{9, 9};
      CevianEndpoint(e, v, others, k == 0 ? Weights(1, 0) : Weights(0, 1));
      EXPECT_NEAR(ModulusSquared(e), 1.0, kRoundoff);
      // All weight on one entry must send the cevian through that vertex: k = 0 tests others[0], k
      // = 1 tests others[1].
      EXPECT_NEAR(ChordCross(v, others[k], e), 0.0, 1e-7) << k;
    }
  }
}

TEST(CevianEndpoint, WithEqualWeightsBisectsTheAngle) {
  const Vector<Point> t = FundamentalTriangle(7, 3);
  for (int i = 0; i < 3; ++i) {
    const Point v = t[i], o0 = t[(i + 1) % 3], o1 = t[(i + 2) % 3];
    Point e;
    CevianEndpoint(e, v, Pair(o0, o1), Weights(0.4, 0.4));
    // Angles at v are Euclidean once v is at the centre.
    const Isometry m = Translation(-v);
    const Point u0 = Apply(m, o0), u1 = Apply(m, o1), ue = Apply(m, e);
    // The arctangent of cross over dot product gives the angle between two arms whatever their
    // lengths. Here it runs from the cevian to the first arm, below from the second arm to the
    // cevian; only the sizes are compared.
    const double a0 = std::atan2(u0.im * ue.re - u0.re * ue.im, u0.re * ue.re + u0.im * ue.im);
    const double a1 = std::atan2(ue.im * u1.re - ue.re * u1.im, ue.re * u1.re + ue.im * u1.im);
    EXPECT_NEAR(std::fabs(a0), std::fabs(a1), 1e-12) << i;
  }
}

TEST(WeightedSum, AddsFromTheLastEntryToTheFirst) {
  Vector<Point> points(3);
  points[0] = {1, 0};
  // From the back the real parts give -1e16 + 1e16 = 0, then 0 + 1 = 1. From the front 1 + 1e16
  // rounds to 1e16, as doubles there are 2 apart, and the total would be 0.
  points[1] = {1e16, 0};
  points[2] = {-1e16, 2};
  Vector<double> weights(3);
  weights[0] = weights[1] = weights[2] = 1;
  Point out;
  WeightedSum(out, weights, points);
  EXPECT_EQ(out.re, 1.0);  // from the front, the 1 would be lost against 1e16
  EXPECT_EQ(out.im, 2.0);
}

}  // namespace
}  // namespace velquora
