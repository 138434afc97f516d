// The world-to-pixel mapping of the drawing interface, its truncation toward zero, and what
// the back-ends say they can do.
#include <gtest/gtest.h>

#include "PictureTesting.h"
#include "graphics/DrawTarget.h"
#include "graphics/SoftwareTarget.h"
#include "support/NullTarget.h"

namespace velquora {
namespace {

using test::ColorAt;

using CountingGraphics = test::NullTarget;

struct WindowCase {
  int width, height;
  double xmin, xmax, ymin, ymax;
  double scaleX, scaleY, offsetX, offsetY;
};

class WorldWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WorldWindow, GivesTheScalesAndOffsets) {
  const WindowCase& c = GetParam();
  CountingGraphics g;
  g.width = c.width;
  g.height = c.height;
  g.SetWorldWindow(c.xmin, c.xmax, c.ymin, c.ymax);
  EXPECT_DOUBLE_EQ(g.scaleX, c.scaleX);
  EXPECT_DOUBLE_EQ(g.scaleY, c.scaleY);
  EXPECT_DOUBLE_EQ(g.offsetX, c.offsetX);
  EXPECT_DOUBLE_EQ(g.offsetY, c.offsetY);
  EXPECT_EQ(g.resizes, 0);
  // The corners land on the centres of the corner pixels, y turned downward.
  EXPECT_NEAR(c.xmin * g.scaleX + g.offsetX, 0.5, 1e-12);
  EXPECT_NEAR(c.xmax * g.scaleX + g.offsetX, c.width - 0.5, 1e-12);
  EXPECT_NEAR(c.ymin * g.scaleY + g.offsetY, c.height - 0.5, 1e-12);
  EXPECT_NEAR(c.ymax * g.scaleY + g.offsetY, 0.5, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldWindow,
    ::testing::Values(WindowCase{100, 100, -1, 1, -1, 1, 49.5, -49.5, 50, 50},
                      WindowCase{101, 100, -1, 1, -1, 1, 50, -49.5, 50.5, 50},
                      WindowCase{200, 100, -2, 2, -1, 1, 49.75, -49.5, 100, 50},
                      WindowCase{100, 300, -1, 1, -3, 3, 49.5, -299.0 / 6, 50, 150},
                      WindowCase{640, 480, 0, 10, 5, 7, 63.9, -239.5, 0.5, 1677}));

TEST(WorldWindow, StartsAsTheIdentity) {
  CountingGraphics g;
  EXPECT_EQ(g.scaleX, 1.0);
  EXPECT_EQ(g.scaleY, 1.0);
  EXPECT_EQ(g.offsetX, 0.0);
  EXPECT_EQ(g.offsetY, 0.0);
  EXPECT_EQ(g.width, 100);
  EXPECT_EQ(g.height, 100);
}

// A 101-pixel-wide surface puts world x = 0 at pixel 50.5: column 50 is drawn.
TEST(WorldWindow, HalfPixelsTruncateToTheColumnBelow) {
  SoftwareTarget g;
  g.width = 101;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.Clear(MakeColor(0, 0, 0));
  g.SetColor(MakeColor(255, 255, 255));
  g.DrawLine(0.0, 0.0, 0.0, 0.0);
  EXPECT_EQ(ColorAt(g.Image(), 50, 50), MakeColor(255, 255, 255));
  EXPECT_EQ(ColorAt(g.Image(), 51, 50), MakeColor(0, 0, 0));
}

struct TruncationCase {
  double pixelX;
  int column;  // -1: outside the picture, nothing drawn
};

class Truncation : public ::testing::TestWithParam<TruncationCase> {};

// Through the end pixel of a plain line, which is P(x2, y2) itself.
TEST_P(Truncation, GoesTowardZero) {
  SoftwareTarget g;
  g.scaleX = g.scaleY = 1.0;
  g.offsetX = g.offsetY = 0.0;
  g.Clear(MakeColor(0, 0, 0));
  g.SetColor(MakeColor(0, 255, 0));
  g.DrawLine(GetParam().pixelX, 10.4, GetParam().pixelX, 10.4);
  const test::PixelSet lit = test::PixelsOfColor(g.Image(), MakeColor(0, 255, 0));
  if (GetParam().column < 0) {
    EXPECT_TRUE(lit.empty());
  } else {
    EXPECT_EQ(lit, test::PixelSet({{GetParam().column, 10}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Truncation,
                         ::testing::Values(TruncationCase{-0.7, 0}, TruncationCase{-0.0, 0},
                                           TruncationCase{0.99, 0}, TruncationCase{1.0, 1},
                                           TruncationCase{7.9999, 7}, TruncationCase{-1.0, -1},
                                           TruncationCase{-1.2, -1}, TruncationCase{99.9, 99},
                                           TruncationCase{100.0, -1}));

// The software back-end is exact without antialiasing, its lines thin at width 1; a
// subclass is not replayed; a target that says nothing is offered arcs and texts.
TEST(Capabilities, FollowTheTargetsState) {
  SoftwareTarget g;
  TargetCapabilities can = g.Capabilities();
  EXPECT_TRUE(can.exactPixels && can.thinLines && can.replayable && can.drawsText);
  EXPECT_FALSE(can.wholeArcs);
  g.SetLineWidth(2);
  can = g.Capabilities();
  EXPECT_TRUE(can.exactPixels);
  EXPECT_FALSE(can.thinLines);
  g.SetLineWidth(1);
  g.SetAntialias(true);
  can = g.Capabilities();
  EXPECT_FALSE(can.exactPixels || can.thinLines);
  EXPECT_TRUE(can.replayable);

  struct Subclass : SoftwareTarget {};
  const Subclass subclass;
  EXPECT_FALSE(subclass.Capabilities().replayable);
  EXPECT_TRUE(subclass.Capabilities().exactPixels);

  const CountingGraphics plain;
  can = plain.Capabilities();
  EXPECT_FALSE(can.exactPixels || can.thinLines || can.replayable);
  EXPECT_TRUE(can.drawsText && can.wholeArcs);
}

}  // namespace
}  // namespace velquora
