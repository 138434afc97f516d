// The geodesic as one whole arc, and targets that take whole arcs.
#include "tiling/GeodesicArc.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <utility>

#include "RecordingTarget.h"
#include "SegmentTesting.h"
#include "geometry/Geodesic.h"
#include "tiling/SegmentPainter.h"

namespace velquora {
namespace {

using test::Call;
using test::Op;
using test::RecordingTarget;

// The angle from `from` to `to` about `o` in the given sense, in [0, 2 pi).
double Turn(std::complex<double> o, Point from, Point to, bool counterClockwise) {
  double d = std::arg(std::complex<double>(to.re, to.im) - o) -
             std::arg(std::complex<double>(from.re, from.im) - o);
  if (!counterClockwise) d = -d;
  while (d < 0) d += 2 * std::numbers::pi;
  return d;
}

TEST(WholeArc, GeodesicArcIsTheGeodesicsCircleFromPToQ) {
  const std::pair<Point, Point> cases[] = {
      {{0.1, 0.2}, {-0.4, 0.1}},        {{-0.4, 0.1}, {0.1, 0.2}},
      {{0.9, 0.1}, {0.1, 0.95}},        {{-0.7, -0.2}, {-0.75, -0.31}},
      {{0.9995, 0.01}, {0.998, -0.03}}, {{0.3, 0.30001}, {-0.2, -0.2}}};
  for (const auto& [p, q] : cases) {
    const WholeArc arc = GeodesicArc(p, q);
    ASSERT_FALSE(arc.straight);
    EXPECT_FALSE(arc.fullCircle);
    EXPECT_EQ(arc.x1, p.re);
    EXPECT_EQ(arc.y1, p.im);
    EXPECT_EQ(arc.x2, q.re);
    EXPECT_EQ(arc.y2, q.im);
    const std::complex<double> o{arc.cx, arc.cy};
    const double r = arc.radius;
    // Orthogonal to the unit circle, through both ends.
    EXPECT_NEAR(std::norm(o), r * r + 1, 1e-9 * std::norm(o));
    EXPECT_NEAR(std::abs(std::complex<double>(p.re, p.im) - o), r, 1e-9 * r);
    EXPECT_NEAR(std::abs(std::complex<double>(q.re, q.im) - o), r, 1e-9 * r);
    // The geodesic's own midpoint lies on the circle, on the way from P to Q in the
    // arc's sense, which is the short way round.
    Point m;
    GeodesicPoint(p, q, 0.5, m);
    EXPECT_NEAR(std::abs(std::complex<double>(m.re, m.im) - o), r, 1e-9 * r);
    const double whole = Turn(o, p, q, arc.counterClockwise);
    EXPECT_LT(whole, std::numbers::pi);
    EXPECT_LT(Turn(o, p, m, arc.counterClockwise), whole);
  }
}

TEST(WholeArc, GeodesicsThroughTheCentreAreStraight) {
  EXPECT_TRUE(GeodesicArc({0.3, 0.3}, {-0.3, -0.3}).straight);
  EXPECT_TRUE(GeodesicArc({0.0, 0.0}, {0.5, 0.2}).straight);
  EXPECT_TRUE(GeodesicArc({0.1, 0.0}, {0.7, 0.0}).straight);
}

TEST(WholeArc, TargetsThatTakeArcsGetEachSegmentWholeAndNoLines) {
  RecordingTarget g;
  g.takeWholeArcs = true;
  Point p{0.1, 0.2}, q{-0.4, 0.1};
  DrawGeodesicSegment(g, p, q, 1e-4, HighQuality());
  ASSERT_EQ(g.wholeArcs.size(), 1u);
  EXPECT_EQ(g.Count(Op::DrawLine), 0);
  const WholeArc expected = GeodesicArc(p, q);
  EXPECT_EQ(g.wholeArcs[0].radius, expected.radius);
  EXPECT_EQ(g.wholeArcs[0].counterClockwise, expected.counterClockwise);
  // Low quality is offered the same arc: quality is the screen's speed choice.
  DrawSettings low;
  DrawGeodesicSegment(g, p, q, 1e-4, low);
  ASSERT_EQ(g.wholeArcs.size(), 2u);
  EXPECT_EQ(g.wholeArcs[1].radius, expected.radius);
  EXPECT_EQ(g.Count(Op::DrawLine), 0);
  // The Klein model's lines are straight already: not offered.
  DrawSettings klein = HighQuality();
  klein.model = kKleinModel;
  DrawGeodesicSegment(g, p, q, 1e-4, klein);
  EXPECT_EQ(g.wholeArcs.size(), 2u);
  EXPECT_EQ(g.Count(Op::DrawLine), 1);
  // A target that declines gets the chord in low quality, as before.
  RecordingTarget declining;
  DrawGeodesicSegment(declining, p, q, 1e-4, low);
  EXPECT_EQ(declining.Count(Op::DrawLine), 1);
}

TEST(WholeArc, TargetsThatDeclineDrawTheSameLinesAsBefore) {
  RecordingTarget declining;
  Point p{0.9, 0.1}, q{0.1, 0.95};
  DrawGeodesicSegment(declining, p, q, 1e-4, HighQuality());
  const auto lines = declining.Only(Op::DrawLine);
  EXPECT_EQ(lines.size(), 57u);
  ExpectArcFromTo(lines, p, q);
}

}  // namespace
}  // namespace velquora
