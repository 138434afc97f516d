// One geodesic segment through a recording target: chords, arcs, dots, models.
#include "tiling/SegmentPainter.h"

#include <gtest/gtest.h>

#include <vector>

#include "RecordingTarget.h"
#include "SegmentTesting.h"
#include "geometry/Geodesic.h"
#include "tiling/LineTarget.h"

namespace velquora {
namespace {

using test::Call;
using test::Op;
using test::RecordingTarget;

// Draws one geodesic segment at a time into a recording target and checks the calls it received:
// their kind, number, order and coordinates. The parameterised tests run with the drawing
// shortcuts off and on. That switch outlives a test, so the fixture keeps the value that setting
// it returns and puts it back afterwards; the plain tests run with whatever is set.
class ArcSegments : public ::testing::TestWithParam<bool> {
 protected:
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
  const ArcCase cases[] = {{{0.1, 0.2}, {-0.4, 0.1}, 10},
                           {{0.5, 0.6}, {0.62, 0.45}, 10},
                           {{0.9, 0.1}, {0.1, 0.95}, 57},
                           {{-0.7, -0.2}, {-0.75, -0.31}, 10}};
  for (const ArcCase& c : cases) {
    RecordingTarget g;
    // Copies, so that the check below compares against the case's own ends whatever the call does
    // to p and q.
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
  // Fatal, because the loop indexes both lists up to 9.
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
  // These ends are collinear with the origin, so GeodesicCircle would divide by a zero
  // determinant; the test checks x = y on each line instead.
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
  // The ends are 1e-8 apart: high quality records no call at all, while the default settings still
  // give one line.
  Point p{0.2, 0.1}, q{0.2 + 1e-8, 0.1};
  DrawGeodesicSegment(arc, p, q, 1e-4, HighQuality());
  EXPECT_TRUE(arc.calls.empty());
  DrawGeodesicSegment(chord, p, q, 1e-4, DrawSettings{});
  ASSERT_EQ(chord.Count(Op::DrawLine), 1);
}

TEST(GeodesicSegment, KleinModelDrawsTheConvertedChord) {
  RecordingTarget g;
  DrawSettings s = HighQuality();
  s.model = 1;
  Point p{0.1, 0.2}, q{-0.4, 0.1};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 1u);
  // The expected ends are 2z / (1 + |z|^2): for p, |p|^2 = 0.05 and 0.2 / 1.05 = 0.190476; for q,
  // |q|^2 = 0.17 and -0.8 / 1.17 = -0.683761.
  EXPECT_NEAR(lines[0].x1, 0.190476, 1e-6);
  EXPECT_NEAR(lines[0].y1, 0.380952, 1e-6);
  EXPECT_NEAR(lines[0].x2, -0.683761, 1e-6);
  EXPECT_NEAR(lines[0].y2, 0.170940, 1e-6);
}

TEST(GeodesicSegment, ValuesPastTheModelsDrawNothing) {
  // One value beyond each end of the model range.
  for (const int model : {kSquareModel + 1, -1}) {
    RecordingTarget g;
    DrawSettings s;
    s.model = model;
    Point p{0.1, 0.2}, q{-0.4, 0.1};
    DrawGeodesicSegment(g, p, q, 1e-4, s);
    EXPECT_TRUE(g.calls.empty()) << model;
  }
}

TEST(GeodesicSegment, AlternateMethodDrawsElevenDots) {
  RecordingTarget g;
  DrawSettings s = HighQuality();
  s.alternateDraw = true;
  Point p{0.1, 0.2}, q{-0.4, 0.1};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  const auto dots = g.Only(Op::DrawPoint);
  ASSERT_EQ(dots.size(), 11u);
  EXPECT_EQ(g.Count(Op::DrawLine), 0);
  for (int i = 0; i < 11; ++i) {
    // The two end dots have size 3, the nine between them size 1.
    EXPECT_EQ(dots[i].size, i == 0 || i == 10 ? 3 : 1) << i;
    Point expected;
    // Eleven dots make ten equal steps of the parameter, from 0 at p to 1 at q; the divisor must
    // be 10.0, as integer division would give 0 for every i below 10.
    GeodesicPoint(p, q, i / 10.0, expected);
    EXPECT_NEAR(dots[i].x1, expected.re, 1e-12) << i;
    EXPECT_NEAR(dots[i].y1, expected.im, 1e-12) << i;
  }
}

}  // namespace
}  // namespace velquora
