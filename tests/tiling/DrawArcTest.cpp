// Circle arcs by arc length: polylines, clipping to the visible rectangle, arc points.
#include "tiling/DrawArc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "RecordingTarget.h"
#include "SegmentTesting.h"
#include "tiling/LineTarget.h"
#include "tiling/SegmentPainter.h"

namespace velquora {
namespace {

using test::Call;
using test::Op;
using test::RecordingTarget;

TEST(ArcPolyline, BoundaryCircleIs343LinesOnTheUnitCircle) {
  // The old setting is put back before the first ASSERT, because a failing ASSERT leaves the test
  // at once and later tests would then run with the changed one.
  for (const bool shortcuts : {true, false}) {
    const bool previous = SetDrawingShortcuts(shortcuts);
    RecordingTarget g;
    DrawArcPolyline(g, 1, 0, 0, 1, 0, 2 * std::numbers::pi);
    SetDrawingShortcuts(previous);
    const auto lines = g.Only(Op::DrawLine);
    ASSERT_EQ(lines.size(), 343u);
    for (const Call& l : lines) {
      EXPECT_NEAR(std::hypot(l.x1, l.y1), 1.0, 1e-12);
      EXPECT_NEAR(std::hypot(l.x2, l.y2), 1.0, 1e-12);
    }
    EXPECT_NEAR(lines.front().x1, 1.0, 1e-15);
    EXPECT_NEAR(lines.back().x2, 1.0, 1e-12);
    EXPECT_NEAR(lines.back().y2, 0.0, 1e-12);
  }
}

// The expected count is the whole radians turned times 180/pi, cut to an integer: 2.5 counts as 2,
// and 2 * 57.296 = 114.59 gives 114. Below one radian it is 10, the sign does not matter, NaN
// gives 0, and 40 radians are held to the 343 of a full circle.
TEST(ArcPolyline, CountsGrowWithWholeRadiansTurned) {
  const std::pair<double, int> cases[] = {{0.0, 10},  {0.99, 10},  {1.0, 57},  {1.99, 57},
                                          {2.5, 114}, {3.2, 171},  {4.0, 229}, {5.5, 286},
                                          {6.2, 343}, {-6.2, 343}, {NAN, 0},   {40.0, 343}};
  for (const auto& [turn, count] : cases) EXPECT_EQ(PolylineCount(turn), count) << turn;
}

TEST(ArcPolyline, ManyTurnsAreDrawnOnce) {
  RecordingTarget g;
  DrawArcPolyline(g, 0.5, 0, 0, 1e6, 0, 1.0);  // a million radians on a tiny circle
  EXPECT_EQ(g.Count(Op::DrawLine), 343);
}

// A picture zoomed on [-0.2, 0.2]^2.
void Zoom(RecordingTarget& g) {
  g.SetWorldWindow(-0.2, 0.2, -0.2, 0.2);
}

TEST(Arc, WhollyOutsideTheVisibleRectangleDrawsNothing) {
  RecordingTarget g;
  Zoom(g);
  Point p{0.5, 0.5}, q{0.6, 0.3};
  DrawGeodesicSegment(g, p, q, 1e-4, HighQuality());
  EXPECT_TRUE(g.calls.empty());
}

TEST(Arc, CrossingTheRectangleIsDrawnOnlyAboutAStepBeyondIt) {
  RecordingTarget g;
  Zoom(g);
  Point p{-0.9, 0.05}, q{0.9, 0.12};
  DrawGeodesicSegment(g, p, q, 1e-4, HighQuality());
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_FALSE(lines.empty());
  // The step comes from whole pixels per unit: scales of 1997.5 on both axes are cut to 1997, so n
  // is 3994 and the step 2 / 1997, about 0.001. Three such steps are allowed past the edge at 0.2.
  const double n = std::fabs(std::trunc(g.scaleX)) + std::fabs(std::trunc(g.scaleY));
  const double step = 2 / (n * 0.5);
  double lo = 1, hi = -1;
  for (const Call& l : lines) {
    for (const double x : {l.x1, l.x2}) {
      EXPECT_LE(std::fabs(x), 0.2 + 3 * step);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
  EXPECT_LT(lo, -0.2);  // the whole visible part is drawn
  EXPECT_GT(hi, 0.2);
}

TEST(Arc, NotNumbersAndHugeCurvaturesEndQuickly) {
  RecordingTarget g;
  const WorldRect r = VisibleRect(g);
  DrawArc(g, 0.1, 0.1, 0.3, NAN, -1, 1, r.xa, r.xb, r.ya, r.yb, 0.005);
  DrawArc(g, NAN, 0.1, 0.3, 2.0, -1, 1, r.xa, r.xb, r.ya, r.yb, 0.005);
  DrawArc(g, 0.1, 0.1, 0.3, 2.0, -INFINITY, INFINITY, r.xa, r.xb, r.ya, r.yb, 0.005);
  DrawArc(g, 0.1, 0.1, 0.3, 2.0, -1, 1, r.xa, r.xb, r.ya, r.yb, 0.0);
  DrawArc(g, 0.1, 0.1, 0.3, 1e12, -0.5, 0.5, r.xa, r.xb, r.ya, r.yb, 0.005);
  // Walked naively, this range of 2e9 at a step of 1e-12 would take 2e21 steps. The limit below
  // covers all six calls together.
  DrawArc(g, 0.1, 0.1, 0.3, 1e-12, -1e9, 1e9, r.xa, r.xb, r.ya, r.yb, 1e-12);
  EXPECT_LT(g.calls.size(), 5000u);
  // With a NaN end the call only has to return; what it draws is not checked.
  Point p{NAN, 0.1}, q{0.3, 0.2};
  DrawGeodesicSegment(g, p, q, 1e-4, HighQuality());
}

TEST(Arc, OutsideDistanceIsTheLargerAxisExcess) {
  const WorldRect r{1, -1, -0.5, 0.5};  // bounds in either order
  // The origin is 1 inside the bounds in x and 0.5 inside in y, so the larger excess is -0.5; a
  // negative result means inside.
  EXPECT_DOUBLE_EQ(OutsideDistance({0, 0}, r), -0.5);
  EXPECT_DOUBLE_EQ(OutsideDistance({1.5, 0.7}, r), 0.5);
  EXPECT_DOUBLE_EQ(OutsideDistance({0.2, -0.9}, r), 0.4);
}

TEST(Arc, ArcPointWalksTheCircleByArcLength) {
  const Arc arc = MakeArc(0.2, 0.1, 0.7, 2.0);
  // The centre lies one radius, 1/2, back from the start point along the angle 0.7, which is
  // therefore the outward direction at s = 0.
  const std::complex<double> centre = std::complex<double>(0.2, 0.1) - std::polar(1.0, 0.7) / 2.0;
  for (const double s : {-1.0, -0.1, 0.0, 0.3, 2.0}) {
    const Point z = ArcPoint(arc, s);
    EXPECT_NEAR(std::abs(std::complex<double>(z.re, z.im) - centre), 0.5, 1e-12);
    // std::arg answers between -pi and pi, so the expected turn is folded the same way: s = 2
    // turns by 4, compared as 4 - 2 pi = -2.283.
    EXPECT_NEAR(std::arg((std::complex<double>(z.re, z.im) - centre) / std::polar(1.0, 0.7)),
                std::remainder(2.0 * s, 2 * std::numbers::pi), 1e-12);
  }
  // Curvature 0 has no centre to divide by; the point must move straight on, at a right angle to
  // the direction 0.7.
  const Point straight = ArcPoint(MakeArc(0.2, 0.1, 0.7, 0.0), 0.5);
  EXPECT_NEAR(straight.re, 0.2 - 0.5 * std::sin(0.7), 1e-15);
  EXPECT_NEAR(straight.im, 0.1 + 0.5 * std::cos(0.7), 1e-15);
}

}  // namespace
}  // namespace velquora
