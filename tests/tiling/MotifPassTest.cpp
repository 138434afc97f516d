// Motifs drawn through isometry lists: copies in order, labels, jitter, checks between copies.
#include "tiling/MotifPass.h"

#include <gtest/gtest.h>

#include <vector>

#include "LabelScenes.h"
#include "RecordingTarget.h"
#include "SegmentTesting.h"
#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "graphics/SoftwareTarget.h"
#include "parallel/RangeDrawing.h"
#include "parallel/WorkerPool.h"
#include "tiling/JitterFade.h"
#include "tiling/MotifLabels.h"

namespace velquora {
namespace {

using test::Call;
using test::EveryLabelDrawn;
using test::Op;
using test::RecordingTarget;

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
  Vector<SegmentEnds> pairs(4);
  pairs[0] = {0, 1};
  pairs[1] = {1, 2};
  DrawSettings s;
  s.labelVertices = true;
  s.labelAllSegments = true;
  DrawMotif(g, ThreeIsometries(), points, 2, pairs, 1e-4, s);
  std::vector<std::string> texts;
  for (const Call& c : g.Only(Op::DrawTextCentred)) {
    texts.push_back(c.text);
    EXPECT_EQ(c.color, c.text.find(':') != std::string::npos ? 255u : 0xFFFFFFu) << c.text;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"0:0", "0:1", "0", "1:0", "1:1", "1", "[2:0]", "[2:1]",
                                             "[2]"}));
  // Every label: save the colour, set the label's, draw, put the saved one back.
  for (std::size_t i = 0; i < g.calls.size(); ++i) {
    if (g.calls[i].op != Op::DrawTextCentred) continue;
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
  EXPECT_NEAR(labels[3].x1, mid.re, 1e-12);
  EXPECT_NEAR(labels[3].y1, mid.im, 1e-12);
  const Point offset = Apply(Rotation(1.0), Point{0.08, 0.03});
  EXPECT_NEAR(labels[5].x1, offset.re, 1e-12);
  EXPECT_NEAR(labels[5].y1, offset.im, 1e-12);
}

TEST(Motif, MapsThePointsThroughEveryIsometryInOrder) {
  RecordingTarget g;
  Vector<Point> points(3);
  points[0] = {0.1, 0.0};
  points[1] = {0.3, 0.1};
  points[2] = {0.2, 0.4};
  Vector<SegmentEnds> pairs(1);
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
  Vector<SegmentEnds> pairs(2);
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
  Vector<SegmentEnds> pairs(2);
  pairs[0] = {0, 1};
  pairs[1] = {1, 2};
  DrawMotif(g, ThreeIsometries(), points, 2, pairs, 1e-4, DrawSettings{});
  DrawMotif(g, ThreeIsometries(), points, 3, pairs, 1e-4, DrawSettings{});
  EXPECT_TRUE(g.calls.empty());
}

TEST(Motif, CheckBeforeEachCopyEndsTheMotifWhereItSaysStop) {
  Vector<Point> points(2);
  points[0] = {0.1, 0.0};
  points[1] = {0.3, 0.1};
  Vector<SegmentEnds> pairs(1);
  pairs[0] = {0, 1};
  std::vector<int> asked;
  const CopyCheck twoCopies = [&asked](int copy) {
    asked.push_back(copy);
    return copy < 2;
  };
  RecordingTarget g;
  DrawMotif(g, ThreeIsometries(), points, 1, pairs, 1e-4, DrawSettings{}, &twoCopies);
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(g.Count(Op::DrawLine), 2);
  const CopyCheck all = [](int) { return true; };
  RecordingTarget unchecked, checked;
  DrawMotif(unchecked, ThreeIsometries(), points, 1, pairs, 1e-4, DrawSettings{});
  DrawMotif(checked, ThreeIsometries(), points, 1, pairs, 1e-4, DrawSettings{}, &all);
  EXPECT_EQ(checked.Count(Op::DrawLine), unchecked.Count(Op::DrawLine));
}

// The pictures of the dot tests: 160 pixels a side over [-0.25, 0.25] in both directions.
constexpr int kDotSide = 160;
constexpr double kDotHalfWindow = 0.25;
// Where the labels of the copies that cover and draw again the dot go.
constexpr Point kCoveringLabel{-0.1, 0.1};
constexpr Point kRedrawingLabel{0.15, -0.15};

// A motif of two one-pixel lines, its copies all out of sight but the last two, with
// element labels. The first of those draws the dot, pixel (x, y), on the last column of
// its label's reach and covers it with the label; the last copy draws the dot again with
// its other line, its own label far away. The dot must end in the line's colour.
struct DotUnderLabel {
  Vector<Isometry> isometries;
  Vector<Point> points{4};
  Vector<SegmentEnds> pairs{2};
  int x = 0, y = -1;
};

// A row where the text centred at `at` paints column x of the pictures, found on a
// picture of dots in the line's colour down that column between rows top and bottom.
int RowPaintedOn(int x, int top, int bottom, const std::string& text, Point at) {
  SoftwareTarget probe;
  test::PrepareScene(probe, kDotSide, kDotSide, kDotHalfWindow, kDotHalfWindow);
  for (int y = top; y < bottom; ++y) {
    const Point dot = test::PixelCentre(probe, x, y);
    probe.DrawLine(dot.re, dot.im, dot.re, dot.im);
  }
  probe.SetColor(kElementLabelColor);
  probe.DrawTextCentred(text, at.re, at.im);
  for (int y = top; y < bottom; ++y) {
    if (probe.Image().pixel(x, y) != test::RgbOfColor(test::kSceneLine)) return y;
  }
  return -1;
}

DotUnderLabel MakeDotUnderLabel(DrawTarget& g, int copies) {
  DotUnderLabel s{Vector<Isometry>(copies)};
  // The first two copies share their b: the element labels sit at the default offset.
  for (int i = 0; i < copies - 2; ++i) s.isometries[i] = test::OutOfSight();
  const Isometry covering = test::Taking(kDefaultLabelOffset, kCoveringLabel);
  const Isometry redrawing = test::Taking(kDefaultLabelOffset, kRedrawingLabel);
  s.isometries[copies - 2] = covering;
  s.isometries[copies - 1] = redrawing;
  const Point at = Apply(covering, kDefaultLabelOffset);
  const std::string text = ElementLabel(copies - 2, 1);
  PixelBox cell, reach;
  if (!g.TextBoxesCentred(text, at.re, at.im, &cell, &reach)) return s;
  s.x = reach.right - 1;
  s.y = RowPaintedOn(s.x, reach.top, reach.bottom, text, at);
  const Point dot = test::PixelCentre(g, s.x, s.y);
  const Point beside{dot.re + 1e-9, dot.im};
  s.points[0] = Apply(Inverse(covering), dot);
  s.points[1] = Apply(Inverse(covering), beside);
  s.points[2] = Apply(Inverse(redrawing), dot);
  s.points[3] = Apply(Inverse(redrawing), beside);
  s.pairs[0] = {0, 1};
  s.pairs[1] = {2, 3};
  return s;
}

DrawSettings ElementLabels() {
  DrawSettings settings;
  settings.labelVertices = true;
  return settings;
}

// The pass's picture of the dot case.
QImage DotPicture(SoftwareTarget& g, const DotUnderLabel& s) {
  DrawMotif(g, s.isometries, s.points, 2, s.pairs, 1e-4, ElementLabels());
  return g.Image().copy();
}

// A memo of painted pixels leaves out a one-pixel line only while nothing else has painted
// its pixel: here a label has, up to its last column.
TEST(Motif, ADotDrawnAgainOverALabelsLastColumnShows) {
  SoftwareTarget g;
  test::PrepareScene(g, kDotSide, kDotSide, kDotHalfWindow, kDotHalfWindow);
  const DotUnderLabel s = MakeDotUnderLabel(g, 4);
  ASSERT_GE(s.y, 0);
  EveryLabelDrawn full;
  test::PrepareScene(full, kDotSide, kDotSide, kDotHalfWindow, kDotHalfWindow);
  const QImage picture = DotPicture(g, s);
  EXPECT_EQ(picture.pixel(s.x, s.y), test::RgbOfColor(test::kSceneLine));
  EXPECT_TRUE(picture == DotPicture(full, s));
}

// The same case in the last range of a pass drawn on the pool: each range's labels clear
// its own memo in their drawing order, whatever the number of threads.
TEST(Motif, ADotDrawnAgainOverALabelInALaterRangeShows) {
  // 8000 copies of two lines are worth the pool and make 8 ranges: the last two copies
  // lie in the last.
  constexpr int kCopies = 8000;
  SetDrawingThreads(1);
  SoftwareTarget serial;
  test::PrepareScene(serial, kDotSide, kDotSide, kDotHalfWindow, kDotHalfWindow);
  const DotUnderLabel s = MakeDotUnderLabel(serial, kCopies);
  ASSERT_GE(s.y, 0);
  const QImage one = DotPicture(serial, s);
  EXPECT_EQ(one.pixel(s.x, s.y), test::RgbOfColor(test::kSceneLine));
  for (const int threads : {2, 4}) {
    SetDrawingThreads(threads);
    SoftwareTarget g;
    test::PrepareScene(g, kDotSide, kDotSide, kDotHalfWindow, kDotHalfWindow);
    const long long before = ListsDrawnInRanges();
    const QImage picture = DotPicture(g, s);
    EXPECT_GT(ListsDrawnInRanges(), before) << threads << " threads";
    EXPECT_EQ(picture.pixel(s.x, s.y), test::RgbOfColor(test::kSceneLine)) << threads << " threads";
    EXPECT_TRUE(picture == one) << threads << " threads";
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

}  // namespace
}  // namespace velquora
