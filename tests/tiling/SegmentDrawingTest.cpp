// Segment drawing through a recording target: chords, arcs, dots, jitter, fade, labels, clipping.
#include "tiling/SegmentDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "RecordingTarget.h"
#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "support/ReferenceGeometry.h"
#include "tiling/DrawArc.h"
#include "tiling/LineTarget.h"

namespace velquora {
namespace {

using test::Call;
using test::Op;
using test::RecordingTarget;

// Settings under which DrawGeodesicSegment follows the geodesic with a run of short lines. With
// the default settings it draws a single chord, so tests of arcs start from here.
DrawSettings HighQuality() {
  DrawSettings s;
  s.highQuality = true;
  return s;
}

// The circle through a and b orthogonal to the unit circle (the geodesic's), from
// 2 Re(z conj(o)) = |z|^2 + 1.
std::pair<std::complex<double>, double> GeodesicCircle(Point a, Point b) {
  // Twice the cross product of a and b. It is zero when both lie on one line through the origin,
  // where the geodesic is a diameter and no such circle exists, so callers pass only ends off a
  // common diameter. For (0.1, 0.2) and (-0.4, 0.1) it is 2 * (0.01 + 0.08) = 0.18.
  const double det = 2 * (a.re * b.im - a.im * b.re);
  const double ra = a.re * a.re + a.im * a.im + 1, rb = b.re * b.re + b.im * b.im + 1;
  const std::complex<double> o{(ra * b.im - rb * a.im) / det, (a.re * rb - b.re * ra) / det};
  // Orthogonality to the unit circle means |o|^2 = r^2 + 1, which gives the radius without
  // measuring to either end. In the example above, o is about (-0.717, 2.983) and r about 2.901.
  return {o, std::sqrt(std::norm(o) - 1)};
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x1 - x2, y1 - y2);
}

// Every line's ends on the geodesic's circle, consecutive, from P to Q.
void ExpectArcFromTo(const std::vector<Call>& lines, Point p, Point q) {
  // front() and back() below are undefined on an empty vector. The assertion leaves only this
  // helper, so the calling test still runs on after a failure here.
  ASSERT_FALSE(lines.empty());
  const auto [o, r] = GeodesicCircle(p, q);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Call& l = lines[i];
    EXPECT_NEAR(std::abs(std::complex<double>(l.x1, l.y1) - o), r, 1e-9) << i;
    EXPECT_NEAR(std::abs(std::complex<double>(l.x2, l.y2) - o), r, 1e-9) << i;
    if (i > 0) {
      // Joints are held to 1e-12, tighter than the 1e-9 of the circle, so a gap between
      // neighbouring lines fails even where both lie on the right curve.
      EXPECT_NEAR(Distance(lines[i - 1].x2, lines[i - 1].y2, l.x1, l.y1), 0.0, 1e-12) << i;
    }
  }
  EXPECT_NEAR(Distance(lines.front().x1, lines.front().y1, p.re, p.im), 0.0, 1e-9);
  EXPECT_NEAR(Distance(lines.back().x2, lines.back().y2, q.re, q.im), 0.0, 1e-9);
}

// Runs each of its tests with the drawing shortcuts off and on, so both ways of computing an arc
// must meet the same expectations.
class ArcSegments : public ::testing::TestWithParam<bool> {
 protected:
  // The switch outlives a single test, so its old value is kept here and put back in TearDown.
  // Otherwise later tests would depend on which parameter ran last.
  void SetUp() override { previous_ = SetDrawingShortcuts(GetParam()); }
  void TearDown() override { SetDrawingShortcuts(previous_); }
  bool previous_ = true;
};

struct ArcCase {
  Point p, q;
  int lines;
};

// With and without the shortcuts (the second case touches no axis, so the shortcuts
// draw it from the geodesic's circle directly).
TEST_P(ArcSegments, FollowTheGeodesicWithTheirLineCount) {
  // The counts follow the angle turned on the geodesic's circle. The third pair has a radius of
  // about 0.811 and a chord of about 1.167, which is a turn of about 1.61 radians: one whole
  // radian, so 57 lines. The first pair turns about 0.18 radians and gets the minimum of 10.
  const ArcCase cases[] = {{{0.1, 0.2}, {-0.4, 0.1}, 10},
                           {{0.5, 0.6}, {0.62, 0.45}, 10},
                           {{0.9, 0.1}, {0.1, 0.95}, 57},
                           {{-0.7, -0.2}, {-0.75, -0.31}, 10}};
  for (const ArcCase& c : cases) {
    RecordingTarget g;
    // DrawGeodesicSegment takes its ends by reference and can move them when jitter is on, so it
    // gets copies and the check below uses the untouched case.
    Point p = c.p, q = c.q;
    DrawGeodesicSegment(g, p, q, 1e-4, HighQuality());
    const std::vector<Call> lines = g.Only(Op::DrawLine);
    EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
    ExpectArcFromTo(lines, c.p, c.q);
    EXPECT_EQ(g.calls.size(), lines.size());  // nothing but lines
  }
}

TEST_P(ArcSegments, SwappedEndsDrawTheSameLinesReversed) {
  RecordingTarget forward, backward;
  Point p{0.1, 0.2}, q{-0.4, 0.1};
  DrawGeodesicSegment(forward, p, q, 1e-4, HighQuality());
  DrawGeodesicSegment(backward, q, p, 1e-4, HighQuality());
  const auto f = forward.Only(Op::DrawLine), b = backward.Only(Op::DrawLine);
  ASSERT_EQ(f.size(), 10u);
  ASSERT_EQ(b.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    const Call& x = f[i];
    const Call& y = b[9 - i];
    EXPECT_NEAR(Distance(x.x1, x.y1, y.x2, y.y2), 0.0, 1e-12);
    EXPECT_NEAR(Distance(x.x2, x.y2, y.x1, y.y1), 0.0, 1e-12);
  }
}

TEST_P(ArcSegments, DiameterIsTenCollinearLines) {
  RecordingTarget g;
  // Both ends lie on one line through the centre, so there is no finite circle to follow. The
  // segment still gets the minimum of ten lines, each point keeping x equal to y.
  Point p{0.3, 0.3}, q{-0.3, -0.3};
  DrawGeodesicSegment(g, p, q, 1e-4, HighQuality());
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 10u);
  for (const Call& l : lines) {
    EXPECT_NEAR(l.x1, l.y1, 1e-12);
    EXPECT_NEAR(l.x2, l.y2, 1e-12);
  }
  EXPECT_NEAR(lines.front().x1, 0.3, 1e-12);
  EXPECT_NEAR(lines.back().x2, -0.3, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, ArcSegments, ::testing::Bool());

TEST(GeodesicSegment, VeryShortSegmentsDrawNoArcButAChord) {
  RecordingTarget arc, chord;
  // Ends 1e-8 apart are dropped when drawn as an arc but not when drawn as a chord, so the cut-off
  // belongs to the arc branch alone.
  Point p{0.2, 0.1}, q{0.2 + 1e-8, 0.1};
  DrawGeodesicSegment(arc, p, q, 1e-4, HighQuality());
  EXPECT_TRUE(arc.calls.empty());
  DrawGeodesicSegment(chord, p, q, 1e-4, DrawSettings{});
  ASSERT_EQ(chord.Count(Op::DrawLine), 1);
}

TEST(GeodesicSegment, KleinModelDrawsTheConvertedChord) {
  RecordingTarget g;
  DrawSettings s = HighQuality();
  // Model 1 sends each end z to 2z / (1 + |z|^2). For p, |z|^2 = 0.05, giving (0.2, 0.4) / 1.05 =
  // (0.190476, 0.380952); for q it is (-0.8, 0.2) / 1.17. Geodesics are straight in this model, so
  // one line is enough even at high quality.
  s.model = 1;
  Point p{0.1, 0.2}, q{-0.4, 0.1};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].x1, 0.190476, 1e-6);
  EXPECT_NEAR(lines[0].y1, 0.380952, 1e-6);
  EXPECT_NEAR(lines[0].x2, -0.683761, 1e-6);
  EXPECT_NEAR(lines[0].y2, 0.170940, 1e-6);
}

TEST(GeodesicSegment, OtherModelsDrawNothing) {
  RecordingTarget g;
  DrawSettings s;
  s.model = 2;
  Point p{0.1, 0.2}, q{-0.4, 0.1};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  // No calls at all, not merely no lines: an unsupported model must leave the target's colour
  // alone too.
  EXPECT_TRUE(g.calls.empty());
}

TEST(GeodesicSegment, AlternateMethodDrawsElevenDots) {
  RecordingTarget g;
  DrawSettings s = HighQuality();
  // This setting wins over high quality: no lines, but dots at fractions 0, 0.1, ... 1 of the
  // geodesic, with the two ends larger than the nine between.
  s.alternateDraw = true;
  Point p{0.1, 0.2}, q{-0.4, 0.1};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  const auto dots = g.Only(Op::DrawPoint);
  ASSERT_EQ(dots.size(), 11u);
  EXPECT_EQ(g.Count(Op::DrawLine), 0);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(dots[i].size, i == 0 || i == 10 ? 3 : 1) << i;
    Point expected;
    GeodesicPoint(p, q, i / 10.0, expected);
    EXPECT_NEAR(dots[i].x1, expected.re, 1e-12) << i;
    EXPECT_NEAR(dots[i].y1, expected.im, 1e-12) << i;
  }
}

TEST(GeodesicSegment, FadeDarkensByTheRadiusOfPAndRestores) {
  RecordingTarget g;
  const Color colour = MakeColor(64, 128, 192);
  g.SetColor(colour);
  // Drops the SetColor made while preparing the target, so the indices below count only what the
  // drawing itself does.
  g.calls.clear();
  DrawSettings s;
  s.fadeOutColors = true;
  Point p{0.36, 0.48}, q{-0.1, 0.2};  // |P| = 0.6
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  // The order is the contract: read the colour, set the darker one, draw, then put the original
  // back. Skipping the last step would make the fade build up from one segment to the next.
  ASSERT_EQ(g.calls.size(), 4u);
  EXPECT_EQ(g.calls[0].op, Op::GetColor);
  EXPECT_EQ(g.calls[1].op, Op::SetColor);
  EXPECT_EQ(g.calls[1].color, MakeColor(37, 75, 112));
  EXPECT_EQ(g.calls[2].op, Op::DrawLine);
  EXPECT_EQ(g.calls[2].color, MakeColor(37, 75, 112));
  EXPECT_EQ(g.calls[3].op, Op::SetColor);
  EXPECT_EQ(g.calls[3].color, colour);
}

TEST(GeodesicSegment, FadeReachesBlackAtTheRim) {
  RecordingTarget g;
  g.SetColor(MakeColor(255, 255, 255));
  DrawSettings s;
  s.fadeOutColors = true;
  // A radius of 1.2 is beyond the rim, and the expected result is plain black, as it is for the
  // radius that is not a number below. Neither may turn into some arbitrary colour.
  Point p{1.2, 0}, q{0, 0};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  EXPECT_EQ(g.Only(Op::DrawLine)[0].color, MakeColor(0, 0, 0));
  Point nan{NAN, 0};
  DrawGeodesicSegment(g, nan, q, 1e-4, s);
  EXPECT_EQ(g.Only(Op::DrawLine)[1].color, MakeColor(0, 0, 0));
}

// The random source is a plain function that can carry no state, so its values and position are
// globals. A test must fill the values and reset the position before installing it; reads past the
// fourth value start again at the first.
int injected[4];
int injectedNext = 0;
int Injected() {
  return injected[injectedNext++ % 4];
}

TEST(GeodesicSegment, JitterMovesAndClampsTheCallersPoints) {
  // Values are used in the order p.re, p.im, q.re, q.im, and k moves a coordinate by (k / 16 - 1)
  // * 0.02: here +0.01875, -0.02, 0 and -0.01375. That takes p to (1.00875, -0.02), of length
  // about 1.00895, so it is scaled back to length 0.99. q stays well inside and is only shifted.
  injected[0] = 31;
  injected[1] = 0;
  injected[2] = 16;
  injected[3] = 5;
  injectedNext = 0;
  const RandomSource previous = SetRandomSource(&Injected);
  RecordingTarget g;
  DrawSettings s;
  s.randomJitter = true;
  Point p{0.99, 0}, q{-0.4, 0.1};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  // Put back before the assertions, since a failing ASSERT returns at once and would leave the
  // injected source in place for later tests.
  SetRandomSource(previous);
  EXPECT_NEAR(p.re, 0.989805, 1e-6);
  EXPECT_NEAR(p.im, -0.019624, 1e-6);
  EXPECT_NEAR(std::hypot(p.re, p.im), 0.99, 1e-12);
  EXPECT_DOUBLE_EQ(q.re, -0.4);
  EXPECT_NEAR(q.im, 0.08625, 1e-15);
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 1u);
  // Exact equality: the line is drawn from the very values handed back to the caller, after both
  // the shift and the clamp.
  EXPECT_EQ(lines[0].x1, p.re);
  EXPECT_EQ(lines[0].y2, q.im);
}

TEST(GeodesicSegment, JitterDrawsFromTheStandardGenerator) {
  // Seeding twice with the same number replays the sequence. The first run records the four
  // values, the second lets the drawing consume them, so nothing between the second seeding and
  // the drawing may call rand.
  std::srand(77);
  int values[4];
  for (int& v : values) v = std::rand() % 32;
  std::srand(77);
  RecordingTarget g;
  DrawSettings s;
  s.randomJitter = true;
  Point p{0.1, 0.2}, q{-0.3, 0.4};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  // k runs from 0 to 31, so the shift runs from -0.02 to +0.01875 and never reaches +0.02. Both
  // points stay far from the rim, so no clamp enters the expected values.
  auto moved = [](double c, int k) { return c + (k * (1.0 / 32) * 2 - 1) * 0.02; };
  EXPECT_DOUBLE_EQ(p.re, moved(0.1, values[0]));
  EXPECT_DOUBLE_EQ(p.im, moved(0.2, values[1]));
  EXPECT_DOUBLE_EQ(q.re, moved(-0.3, values[2]));
  EXPECT_DOUBLE_EQ(q.im, moved(0.4, values[3]));
}

TEST(ArcPolyline, BoundaryCircleIs343LinesOnTheUnitCircle) {
  for (const bool shortcuts : {true, false}) {
    const bool previous = SetDrawingShortcuts(shortcuts);
    RecordingTarget g;
    // Starts at (1, 0) with curvature 1 and runs over an arc length of 2 pi, about 6.28 radians.
    // That is six whole radians and so 343 lines, not 360.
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

TEST(ArcPolyline, CountsGrowWithWholeRadiansTurned) {
  // Each whole radian adds 180 / pi, about 57.3, and the product is truncated: 3 gives 171.9, so
  // 171, and 4 gives 229.2, so 229. Below one radian the count is 10. The sign does not matter,
  // turns past a full circle stay at six radians' worth, and a turn that is not a number yields no
  // lines.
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
  // Both ends and the arc between them miss the window, so the arc is rejected before the target
  // is touched.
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
  // The expected step shrinks as the scale grows: with n the sum of the two whole-number scales,
  // it is 4 / n world units. Drawing may run past the edge by up to three such steps, because
  // lines are not cut exactly at the window.
  const double n = std::fabs(std::trunc(g.scaleX)) + std::fabs(std::trunc(g.scaleY));
  const double step = 2 / (n * 0.5);
  // Started at the wrong extremes so that the first x drawn replaces both. Together with the
  // checks after the loop this catches an arc cut short, which the upper bound alone would accept.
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
  // Each call breaks a different assumption of a stepping loop: values that are not numbers,
  // infinite limits, a zero step, a huge curvature, and an almost straight arc of enormous length
  // with a tiny step. Without a guard such loops could run practically forever.
  DrawArc(g, 0.1, 0.1, 0.3, NAN, -1, 1, r.xa, r.xb, r.ya, r.yb, 0.005);
  DrawArc(g, NAN, 0.1, 0.3, 2.0, -1, 1, r.xa, r.xb, r.ya, r.yb, 0.005);
  DrawArc(g, 0.1, 0.1, 0.3, 2.0, -INFINITY, INFINITY, r.xa, r.xb, r.ya, r.yb, 0.005);
  DrawArc(g, 0.1, 0.1, 0.3, 2.0, -1, 1, r.xa, r.xb, r.ya, r.yb, 0.0);
  DrawArc(g, 0.1, 0.1, 0.3, 1e12, -0.5, 0.5, r.xa, r.xb, r.ya, r.yb, 0.005);
  DrawArc(g, 0.1, 0.1, 0.3, 1e-12, -1e9, 1e9, r.xa, r.xb, r.ya, r.yb, 1e-12);
  // One limit for all six calls together. The segment drawn after it has no expectation of its
  // own; it only has to return.
  EXPECT_LT(g.calls.size(), 5000u);
  Point p{NAN, 0.1}, q{0.3, 0.2};
  DrawGeodesicSegment(g, p, q, 1e-4, HighQuality());
}

TEST(Arc, OutsideDistanceIsTheLargerAxisExcess) {
  // Half-widths are 1 and 0.5. The centre gives max(0 - 1, 0 - 0.5) = -0.5, negative meaning
  // inside; (1.5, 0.7) gives max(0.5, 0.2) = 0.5; and (0.2, -0.9) gives max(-0.8, 0.4) = 0.4.
  const WorldRect r{1, -1, -0.5, 0.5};  // bounds in either order
  EXPECT_DOUBLE_EQ(OutsideDistance({0, 0}, r), -0.5);
  EXPECT_DOUBLE_EQ(OutsideDistance({1.5, 0.7}, r), 0.5);
  EXPECT_DOUBLE_EQ(OutsideDistance({0.2, -0.9}, r), 0.4);
}

TEST(Arc, ArcPointWalksTheCircleByArcLength) {
  const Arc arc = MakeArc(0.2, 0.1, 0.7, 2.0);
  // Curvature 2 means radius 0.5, and the centre lies one radius back from the start point along
  // the angle 0.7.
  const std::complex<double> centre = std::complex<double>(0.2, 0.1) - std::polar(1.0, 0.7) / 2.0;
  for (const double s : {-1.0, -0.1, 0.0, 0.3, 2.0}) {
    const Point z = ArcPoint(arc, s);
    EXPECT_NEAR(std::abs(std::complex<double>(z.re, z.im) - centre), 0.5, 1e-12);
    // Dividing by the starting direction leaves only the angle walked, curvature times s. Since
    // arg returns values within pi of zero, the expectation is wrapped the same way: s = 2 walks 4
    // radians, which reads as about -2.283.
    EXPECT_NEAR(std::arg((std::complex<double>(z.re, z.im) - centre) / std::polar(1.0, 0.7)),
                std::remainder(2.0 * s, 2 * std::numbers::pi), 1e-12);
  }
  // With zero curvature there is no centre, and the point must move along the tangent, at right
  // angles to the angle 0.7, instead of dividing by zero.
  const Point straight = ArcPoint(MakeArc(0.2, 0.1, 0.7, 0.0), 0.5);
  EXPECT_NEAR(straight.re, 0.2 - 0.5 * std::sin(0.7), 1e-15);
  EXPECT_NEAR(straight.im, 0.1 + 0.5 * std::cos(0.7), 1e-15);
}

// One plain copy, one rotated and one with reversed orientation, the last being the one whose
// labels get brackets. All keep the centre in place, so element labels use the default offset.
Vector<Isometry> ThreeIsometries() {
  Vector<Isometry> list(3);
  list[0] = IdentityIsometry;
  list[1] = Rotation(1.0);
  list[2] = Rotation(2.0);
  list[2].orientation = -1;
  return list;
}

TEST(Motif, LabelsComeInTheirOrderAndColours) {
  RecordingTarget g;
  g.SetColor(MakeColor(1, 2, 3));
  g.calls.clear();
  Vector<Point> points(3);
  points[0] = {0.1, 0.0};
  points[1] = {0.3, 0.1};
  points[2] = {0.2, 0.4};
  // Four entries but a count of 2 is passed to DrawMotif, so the two left unset must not be drawn.
  // That leaves three labels for each copy, two segments and one element, nine in all.
  Vector<IndexPair> pairs(4);
  pairs[0] = {0, 1};
  pairs[1] = {1, 2};
  DrawSettings s;
  s.labelVertices = true;
  s.labelAllSegments = true;
  DrawMotif(g, ThreeIsometries(), points, 2, pairs, 1e-4, s);
  std::vector<std::string> texts;
  for (const Call& c : g.Only(Op::DrawTextCentred)) {
    texts.push_back(c.text);
    // The colon tells the two kinds apart: segment labels read copy:pair and use one colour,
    // element labels hold the copy alone and are white.
    EXPECT_EQ(c.color, c.text.find(':') != std::string::npos ? 255u : 0xFFFFFFu) << c.text;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"0:0", "0:1", "0", "1:0", "1:1", "1", "[2:0]", "[2:1]",
                                             "[2]"}));
  // Every label: save the colour, set the label's, draw, put the saved one back.
  for (std::size_t i = 0; i < g.calls.size(); ++i) {
    if (g.calls[i].op != Op::DrawTextCentred) continue;
    // i is unsigned, so without this check i - 2 would wrap round to a huge index.
    ASSERT_GE(i, 2u);
    EXPECT_EQ(g.calls[i - 2].op, Op::GetColor);
    EXPECT_EQ(g.calls[i - 1].op, Op::SetColor);
    ASSERT_LT(i + 1, g.calls.size());
    EXPECT_EQ(g.calls[i + 1].op, Op::SetColor);
    EXPECT_EQ(g.calls[i + 1].color, MakeColor(1, 2, 3));
  }
  // Segment labels sit on the geodesic midpoints; element labels at the image of the
  // default offset (the first two isometries share their b).
  const auto labels = g.Only(Op::DrawTextCentred);
  Point mid;
  GeodesicPoint(Apply(Rotation(1.0), points[0]), Apply(Rotation(1.0), points[1]), 0.5, mid);
  // With three labels per copy, index 3 is "1:0" and index 5 is "1", both of the copy rotated by
  // 1.0.
  EXPECT_NEAR(labels[3].x1, mid.re, 1e-12);
  EXPECT_NEAR(labels[3].y1, mid.im, 1e-12);
  const Point offset = Apply(Rotation(1.0), Point{0.08, 0.03});
  EXPECT_NEAR(labels[5].x1, offset.re, 1e-12);
  EXPECT_NEAR(labels[5].y1, offset.im, 1e-12);
}

TEST(Motif, ElementLabelOffsetFollowsTheFirstTwoIsometries) {
  Vector<Isometry> list(2);
  list[0] = IdentityIsometry;
  list[1] = Translation({0.5, 0.0});
  const Point o = ElementLabelOffset(list);
  // A quarter of the hyperbolic distance that the translation moves the centre. That distance is 2
  // atanh(0.5) = 1.0986, a quarter of it is 0.2747, and turning it back into a radius gives
  // tanh(0.1373) = 0.1365.
  const double v = std::tanh(0.25 * 2 * std::atanh(0.5) / 2);
  EXPECT_NEAR(o.re, v, 1e-12);
  EXPECT_NEAR(o.im, 0.3 * v, 1e-12);
  // A rotation leaves the centre where it is, so there is no distance to scale by and the fixed
  // offset applies. The same holds for a list with no second isometry.
  list[1] = Rotation(1.0);
  EXPECT_DOUBLE_EQ(ElementLabelOffset(list).re, 0.08);
  EXPECT_DOUBLE_EQ(ElementLabelOffset(Vector<Isometry>(1)).im, 0.03);
  EXPECT_EQ(SegmentLabel(-3, 12, 1), "-3:12");
  EXPECT_EQ(ElementLabel(7, -1), "[7]");
}

// Labels read as printf's "%i" writes them, for every orientation and the ends of int.
TEST(Motif, LabelTextsAreThoseOfPrintf) {
  // The smallest int has no positive counterpart, so a conversion that simply negates would fail
  // on it. It is written as a subtraction because 2147483648 does not fit an int.
  const int values[] = {0, 1, 9, 10, 60193, -3, 2147483647, -2147483647 - 1};
  for (const int a : values) {
    for (const int b : values) {
      for (const int orientation : {1, -1, 0}) {
        char segment[64];
        char element[64];
        // Only -1 adds brackets; orientation 0 reads like 1.
        const bool mirrored = orientation == -1;
        std::snprintf(segment, sizeof segment, mirrored ? "[%i:%i]" : "%i:%i", a, b);
        std::snprintf(element, sizeof element, mirrored ? "[%i]" : "%i", a);
        EXPECT_EQ(SegmentLabel(a, b, orientation), segment);
        EXPECT_EQ(ElementLabel(a, orientation), element);
      }
    }
  }
}

TEST(Motif, MapsThePointsThroughEveryIsometryInOrder) {
  RecordingTarget g;
  Vector<Point> points(3);
  points[0] = {0.1, 0.0};
  points[1] = {0.3, 0.1};
  points[2] = {0.2, 0.4};
  Vector<IndexPair> pairs(1);
  // The higher index comes first, so the test also shows that a line runs in the pair's order and
  // not in the order of the points.
  pairs[0] = {2, 0};
  const Vector<Isometry> list = ThreeIsometries();
  DrawMotif(g, list, points, 1, pairs, 1e-4, DrawSettings{});
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 3u);
  for (int s = 0; s < 3; ++s) {
    const Point a = Apply(list[s], points[2]), b = Apply(list[s], points[0]);
    EXPECT_DOUBLE_EQ(lines[s].x1, a.re);
    EXPECT_DOUBLE_EQ(lines[s].y1, a.im);
    EXPECT_DOUBLE_EQ(lines[s].x2, b.re);
    EXPECT_DOUBLE_EQ(lines[s].y2, b.im);
  }
}

TEST(Motif, JitterMovesASharedPointOncePerPair) {
  injected[0] = 31;
  injected[1] = 31;
  injected[2] = 31;
  injected[3] = 31;
  injectedNext = 0;
  const RandomSource previous = SetRandomSource(&Injected);
  RecordingTarget g;
  Vector<Point> points(3);
  points[0] = {0.1, 0.0};
  points[1] = {0.3, 0.1};
  points[2] = {0.2, 0.4};
  Vector<IndexPair> pairs(2);
  pairs[0] = {0, 1};
  pairs[1] = {1, 2};
  DrawSettings s;
  s.randomJitter = true;
  Vector<Isometry> one(1);
  one[0] = IdentityIsometry;
  DrawMotif(g, one, points, 2, pairs, 1e-4, s);
  SetRandomSource(previous);
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 2u);
  // 31 gives a shift of 0.01875, so point 1 goes from 0.3 to 0.31875 in pair 0 and to 0.3375 in
  // pair 1. Pairs share one mapped copy of the points, and the shifts add up there.
  const double d = (31 * (1.0 / 32) * 2 - 1) * 0.02;
  EXPECT_DOUBLE_EQ(lines[0].x2, 0.3 + d);      // point 1 as the second end of pair 0
  EXPECT_DOUBLE_EQ(lines[1].x1, 0.3 + d + d);  // and moved again as the first of pair 1
  EXPECT_DOUBLE_EQ(points[1].re, 0.3);         // the motif's own points stay
}

TEST(Motif, PairsOutsideThePointListDrawNothing) {
  RecordingTarget g;
  Vector<Point> points(2);
  points[0] = {0.1, 0.0};
  points[1] = {0.3, 0.1};
  Vector<IndexPair> pairs(2);
  pairs[0] = {0, 1};
  // Index 2 is past the two points. Pair 0 is valid yet is not drawn either, so one bad pair
  // refuses the whole motif. The second call also asks for three pairs from a list of two.
  pairs[1] = {1, 2};
  DrawMotif(g, ThreeIsometries(), points, 2, pairs, 1e-4, DrawSettings{});
  DrawMotif(g, ThreeIsometries(), points, 3, pairs, 1e-4, DrawSettings{});
  EXPECT_TRUE(g.calls.empty());
}

// The angle from `from` to `to` about `o` in the given sense, in [0, 2 pi).
double Turn(std::complex<double> o, Point from, Point to, bool counterClockwise) {
  // Both angles lie within pi of zero, so their difference lies within 2 pi and one added turn is
  // enough. From 3.0 to -3.0 the difference is -6.0, which becomes about 0.283 counter-clockwise,
  // while clockwise it is 6.0.
  double d = std::arg(std::complex<double>(to.re, to.im) - o) -
             std::arg(std::complex<double>(from.re, from.im) - o);
  if (!counterClockwise) d = -d;
  while (d < 0) d += 2 * std::numbers::pi;
  return d;
}

TEST(Motif, CheckBeforeEachCopyEndsTheMotifWhereItSaysStop) {
  Vector<Point> points(2);
  points[0] = {0.1, 0.0};
  points[1] = {0.3, 0.1};
  Vector<IndexPair> pairs(1);
  pairs[0] = {0, 1};
  std::vector<int> asked;
  const CopyCheck twoCopies = [&asked](int copy) {
    asked.push_back(copy);
    return copy < 2;
  };
  RecordingTarget g;
  DrawMotif(g, ThreeIsometries(), points, 1, pairs, 1e-4, DrawSettings{}, &twoCopies);
  // Copy 2 is asked about and refused, so two copies are drawn and the check is not called again
  // for that motif.
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(g.Count(Op::DrawLine), 2);
  const CopyCheck all = [](int) { return true; };
  RecordingTarget unchecked, checked;
  DrawMotif(unchecked, ThreeIsometries(), points, 1, pairs, 1e-4, DrawSettings{});
  DrawMotif(checked, ThreeIsometries(), points, 1, pairs, 1e-4, DrawSettings{}, &all);
  EXPECT_EQ(checked.Count(Op::DrawLine), unchecked.Count(Op::DrawLine));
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
    // The ends must be the given points exactly, not points recomputed from centre and radius, so
    // that segments sharing an end still meet.
    EXPECT_EQ(arc.x1, p.re);
    EXPECT_EQ(arc.y1, p.im);
    EXPECT_EQ(arc.x2, q.re);
    EXPECT_EQ(arc.y2, q.im);
    const std::complex<double> o{arc.cx, arc.cy};
    const double r = arc.radius;
    // Orthogonal to the unit circle, through both ends.
    EXPECT_NEAR(std::norm(o), r * r + 1, 1e-9 * std::norm(o));
    // Tolerances scale with the radius because the last case passes very close to the centre: its
    // circle has a radius of about 198,000, where a fixed 1e-9 would be finer than doubles can
    // hold.
    EXPECT_NEAR(std::abs(std::complex<double>(p.re, p.im) - o), r, 1e-9 * r);
    EXPECT_NEAR(std::abs(std::complex<double>(q.re, q.im) - o), r, 1e-9 * r);
    // The geodesic's own midpoint lies on the circle, on the way from P to Q in the
    // arc's sense, which is the short way round.
    Point m;
    GeodesicPoint(p, q, 0.5, m);
    EXPECT_NEAR(std::abs(std::complex<double>(m.re, m.im) - o), r, 1e-9 * r);
    const double whole = Turn(o, p, q, arc.counterClockwise);
    // A wrong sense flag would give 2 pi minus the short angle, more than pi, and fail here.
    EXPECT_LT(whole, std::numbers::pi);
    EXPECT_LT(Turn(o, p, m, arc.counterClockwise), whole);
  }
}

TEST(WholeArc, GeodesicsThroughTheCentreAreStraight) {
  // Opposite ends, an end at the centre, and two ends on one ray: in each the cross product of the
  // ends is zero, so the circle's centre would need a division by zero.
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
  // Chords are lines already: low quality and the Klein model are not offered.
  DrawSettings low;
  DrawGeodesicSegment(g, p, q, 1e-4, low);
  DrawSettings klein = HighQuality();
  klein.model = kKleinModel;
  DrawGeodesicSegment(g, p, q, 1e-4, klein);
  // Still the one arc from the first call, while the two chords went out as lines although the
  // target accepts arcs.
  EXPECT_EQ(g.wholeArcs.size(), 1u);
  EXPECT_EQ(g.Count(Op::DrawLine), 2);
}

TEST(WholeArc, TargetsThatDeclineDrawTheSameLinesAsBefore) {
  RecordingTarget declining;
  Point p{0.9, 0.1}, q{0.1, 0.95};
  DrawGeodesicSegment(declining, p, q, 1e-4, HighQuality());
  const auto lines = declining.Only(Op::DrawLine);
  // A target left at its default does not take the arc, so the segment falls back to lines, with
  // the same count this pair has in the parameterised test above.
  EXPECT_EQ(lines.size(), 57u);
  ExpectArcFromTo(lines, p, q);
}

}  // namespace
}  // namespace velquora
