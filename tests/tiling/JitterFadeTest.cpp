// Jitter and fade of a segment through a recording target.
#include "tiling/JitterFade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "RecordingTarget.h"
#include "SegmentTesting.h"
#include "tiling/SegmentPainter.h"

namespace velquora {
namespace {

using test::Call;
using test::Op;
using test::RecordingTarget;

// P lies at radius 0.6 and Q much nearer the centre, so the expected colour, about 0.58 of each
// component (64 to 37), shows which end sets the fade.
TEST(GeodesicSegment, FadeDarkensByTheRadiusOfPAndRestores) {
  RecordingTarget g;
  const Color colour = MakeColor(64, 128, 192);
  g.SetColor(colour);
  // Drops the SetColor above, so that the indices below count the segment's own calls.
  g.calls.clear();
  DrawSettings s;
  s.fadeOutColors = true;
  Point p{0.36, 0.48}, q{-0.1, 0.2};  // |P| = 0.6
  DrawGeodesicSegment(g, p, q, 1e-4, s);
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
  // Beyond the unit circle the fade stops at black instead of going negative.
  Point p{1.2, 0}, q{0, 0};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  EXPECT_EQ(g.Only(Op::DrawLine)[0].color, MakeColor(0, 0, 0));
  // A NaN radius ends in black too, and the line is still drawn.
  Point nan{NAN, 0};
  DrawGeodesicSegment(g, nan, q, 1e-4, s);
  EXPECT_EQ(g.Only(Op::DrawLine)[1].color, MakeColor(0, 0, 0));
}

TEST(GeodesicSegment, JitterMovesAndClampsTheCallersPoints) {
  // A value k moves a coordinate by (k / 32 * 2 - 1) * 0.02: 31 gives 0.01875, 0 gives -0.02, 16
  // nothing and 5 gives -0.01375. P becomes (1.00875, -0.02), of radius about 1.00895, and is
  // scaled back to 0.99.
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
  // Put back before the checks, as a failed ASSERT leaves the test at once.
  SetRandomSource(previous);
  EXPECT_NEAR(p.re, 0.989805, 1e-6);
  EXPECT_NEAR(p.im, -0.019624, 1e-6);
  EXPECT_NEAR(std::hypot(p.re, p.im), 0.99, 1e-12);
  EXPECT_DOUBLE_EQ(q.re, -0.4);
  EXPECT_NEAR(q.im, 0.08625, 1e-15);
  const auto lines = g.Only(Op::DrawLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x1, p.re);
  EXPECT_EQ(lines[0].y2, q.im);
}

TEST(GeodesicSegment, JitterDrawsFromTheStandardGenerator) {
  std::srand(77);
  int values[4];
  // Foretells the four draws; seeding again below makes the segment get the same ones, in the
  // order p.re, p.im, q.re, q.im.
  for (int& v : values) v = std::rand() % 32;
  std::srand(77);
  RecordingTarget g;
  DrawSettings s;
  s.randomJitter = true;
  Point p{0.1, 0.2}, q{-0.3, 0.4};
  DrawGeodesicSegment(g, p, q, 1e-4, s);
  auto moved = [](double c, int k) { return c + (k * (1.0 / 32) * 2 - 1) * 0.02; };
  EXPECT_DOUBLE_EQ(p.re, moved(0.1, values[0]));
  EXPECT_DOUBLE_EQ(p.im, moved(0.2, values[1]));
  EXPECT_DOUBLE_EQ(q.re, moved(-0.3, values[2]));
  EXPECT_DOUBLE_EQ(q.im, moved(0.4, values[3]));
}

}  // namespace
}  // namespace velquora
