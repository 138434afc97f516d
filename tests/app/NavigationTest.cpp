// The navigation math on its own: pixels to disk points, the clamp, translation, rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Navigation.h"
#include "geometry/Isometry.h"
#include "graphics/ClientArea.h"
#include "scene/SettingLimits.h"
#include "support/NullTarget.h"

namespace velquora {
namespace {

struct PixelCase {
  int x, y, width, height;
  double re, im;
};

class DiskPointFromMouseTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(DiskPointFromMouseTest, MapsPixelToDiskPoint) {
  const PixelCase c = GetParam();
  const std::optional<Point> z = DiskPointFromMouse(c.x, c.y, c.width, c.height);
  ASSERT_TRUE(z.has_value());
  EXPECT_NEAR(z->re, c.re, 1e-15);
  EXPECT_NEAR(z->im, c.im, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, DiskPointFromMouseTest,
    ::testing::Values(PixelCase{100, 100, 201, 201, 0.0, 0.0},  // centre
                      PixelCase{0, 0, 201, 201, -1.0, 1.0},     // top left, y up
                      PixelCase{200, 200, 201, 201, 1.0, -1.0},
                      PixelCase{200, 0, 201, 201, 1.0, 1.0},
                      // Wider than tall: offX = 50, sx = 1.5; the centre within a pixel.
                      PixelCase{150, 100, 300, 200, 1.0 / 299.0, -1.0 / 199.0},
                      PixelCase{50, 0, 300, 200, -1.0, 1.0},
                      // Taller than wide: offY = 50, sy = 1.5.
                      PixelCase{100, 150, 200, 300, 1.0 / 199.0, -1.0 / 299.0},
                      PixelCase{0, 50, 200, 300, -1.0, 1.0}),
    [](const ::testing::TestParamInfo<PixelCase>& info) {
      const PixelCase& c = info.param;
      return "Pixel" + std::to_string(c.x) + "x" + std::to_string(c.y) + "In" +
             std::to_string(c.width) + "x" + std::to_string(c.height);
    });

TEST(DiskPointFromMouse, ShortSidesGiveNoPoint) {
  for (const auto& [w, h] :
       {std::pair{1, 200}, std::pair{200, 1}, std::pair{0, 0}, std::pair{1, 1}}) {
    EXPECT_FALSE(DiskPointFromMouse(0, 0, w, h).has_value()) << w << " x " << h;
  }
}

TEST(ClampDragPoint, PullsFarPointsOntoTheClampCircle) {
  const Point inside{0.3, -0.4};
  EXPECT_EQ(ClampDragPoint(inside).re, 0.3);
  EXPECT_EQ(ClampDragPoint(inside).im, -0.4);
  for (const Point far :
       {Point{1.0, 1.0}, Point{-3.0, 0.0}, Point{0.0, 0.99995}, Point{0.6, -0.8}}) {
    const Point c = ClampDragPoint(far);
    EXPECT_NEAR(std::hypot(c.re, c.im), kDragClampRadius, 1e-15);
    // Same direction: the cross product vanishes and the dot product is positive.
    EXPECT_NEAR(c.re * far.im - c.im * far.re, 0.0, 1e-15);
    EXPECT_GT(c.re * far.re + c.im * far.im, 0.0);
  }
}

// The pull's radius is std::hypot's, which neither overflows nor rounds on an axis.
TEST(ClampDragPoint, HugeAndAxisPointsLandExactlyOnTheClampCircle) {
  const Point huge = ClampDragPoint({1e200, 1e200});
  EXPECT_NEAR(huge.re, kDragClampRadius / std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(huge.im, kDragClampRadius / std::sqrt(2.0), 1e-15);
  EXPECT_EQ(ClampDragPoint({-3.0, 0.0}).re, -kDragClampRadius);
  EXPECT_EQ(ClampDragPoint({-3.0, 0.0}).im, 0.0);
}

// The translation carries A onto B, checked by applying it to A.
TEST(TranslationCarrying, MapsFirstPointOntoSecond) {
  const Point points[] = {{0.0, 0.0},    {0.5, 0.0},  {-0.3, 0.7},   {0.9, -0.2},
                          {0.0, -0.999}, {0.6, 0.79}, {-0.05, 0.01}, {0.7071, 0.7}};
  for (const Point a : points) {
    for (const Point b : points) {
      const Isometry t = TranslationCarrying(a, b);
      EXPECT_EQ(t.a.re, 1.0);
      EXPECT_EQ(t.a.im, 0.0);
      EXPECT_EQ(t.orientation, 1);
      const Point image = Apply(t, a);
      EXPECT_NEAR(image.re, b.re, 1e-9) << a.re << "," << a.im << " -> " << b.re << "," << b.im;
      EXPECT_NEAR(image.im, b.im, 1e-9);
    }
  }
}

TEST(TranslationCarrying, FromCentreToHalfIsTheTranslationByHalf) {
  const Isometry t = TranslationCarrying({0.0, 0.0}, {0.5, 0.0});
  EXPECT_EQ(t.b.re, 0.5);
  EXPECT_EQ(t.b.im, 0.0);
  const Isometry view = Compose(t, IdentityIsometry);
  EXPECT_DOUBLE_EQ(view.a.re, 1.0);
  EXPECT_DOUBLE_EQ(view.b.re, 0.5);
}

TEST(DragRotation, TurnsCounterClockwiseByAHundredthPerPixel) {
  const Isometry r = DragRotation(10);
  const Point image = Apply(r, {0.5, 0.0});
  EXPECT_NEAR(std::atan2(image.im, image.re), 0.1, 1e-15);
  EXPECT_NEAR(std::hypot(image.re, image.im), 0.5, 1e-15);
  const Isometry none = DragRotation(0);
  EXPECT_EQ(none.a.re, 1.0);
  EXPECT_EQ(none.a.im, 0.0);
  EXPECT_NEAR(
      std::atan2(Apply(DragRotation(-25), {0.0, 0.4}).im, Apply(DragRotation(-25), {0.0, 0.4}).re),
      std::acos(0.0) - 0.25, 1e-15);
}

struct ExtentCase {
  int width, height;
  double ax, ay;
};

TEST(WorldExtentsFor, StretchesAlongTheLongerSide) {
  for (const ExtentCase c : {ExtentCase{300, 200, 1.5, 1.0}, ExtentCase{200, 300, 1.0, 1.5},
                             ExtentCase{401, 401, 1.0, 1.0}, ExtentCase{200, 0, 1.0, 1.0},
                             ExtentCase{0, 200, 1.0, 1.0}, ExtentCase{0, 0, 1.0, 1.0}}) {
    const WorldExtents e = WorldExtentsFor(c.width, c.height);
    EXPECT_EQ(e.ax, c.ax) << c.width << " x " << c.height;
    EXPECT_EQ(e.ay, c.ay) << c.width << " x " << c.height;
  }
}

using MappingOnly = test::NullTarget;

// The unit disk touches the shorter sides and its centre is the client area's middle,
// the same pixels the mouse mapping reads back.
TEST(FitWorldWindow, InscribesTheDiskInTheShorterSide) {
  MappingOnly g;
  FitWorldWindow(g, 300, 200);
  EXPECT_EQ(g.width, 300);
  EXPECT_EQ(g.height, 200);
  EXPECT_EQ(g.resizes, 1);
  EXPECT_DOUBLE_EQ(0.0 * g.scaleX + g.offsetX, 150.0);
  EXPECT_DOUBLE_EQ(0.0 * g.scaleY + g.offsetY, 100.0);
  EXPECT_DOUBLE_EQ(1.0 * g.scaleY + g.offsetY, 0.5);     // y = 1 on the top row
  EXPECT_DOUBLE_EQ(-1.0 * g.scaleY + g.offsetY, 199.5);  // y = -1 on the bottom row
  // Round within the half-pixel convention of the world window.
  EXPECT_NEAR(g.scaleX / -g.scaleY, 1.0, 0.01);
}

// At a zoom the mouse reads back the disk point a zoomed render draws under the pointer:
// the fitted world window magnified about the centre, within the half pixel the mapping
// conventions differ by.
TEST(DiskPointFromMouse, FollowsTheZoom) {
  MappingOnly g;
  FitWorldWindow(g, 300, 200);
  for (const double zoom : {1.0, 2.0, 5.5}) {
    for (const Point p : {Point{0.0, 0.0}, Point{0.3, -0.2}, Point{-0.1, 0.15}}) {
      const double x = p.re * g.scaleX * zoom + g.offsetX;
      const double y = p.im * g.scaleY * zoom + g.offsetY;
      const std::optional<Point> z = DiskPointFromMouse(x, y, g.width, g.height, zoom);
      ASSERT_TRUE(z.has_value());
      const double pixel = 1.0 / (-g.scaleY * zoom);
      EXPECT_NEAR(z->re, p.re, pixel) << zoom;
      EXPECT_NEAR(z->im, p.im, pixel) << zoom;
    }
  }
}

// Zoom steps land on the powers 2^(k/4) whatever zoom they start from, within the limits.
TEST(SteppedZoom, StepsOnQuarterPowersOfTwoWithinTheLimits) {
  const struct {
    double zoom;
    int steps;
    double expected;
  } cases[] = {
      {1.0, 1, std::exp2(0.25)}, {1.0, 4, 2.0},       {2.0, -4, 1.0},          {1.0, -1, kMinZoom},
      {1.3, 0, std::exp2(0.5)},  {63.0, 3, kMaxZoom}, {kMaxZoom, 1, kMaxZoom},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SteppedZoom(c.zoom, c.steps), c.expected) << c.zoom << " " << c.steps;
  }
}

// An arrow takes the centre's point a tenth of the window's width along, less far at a zoom.
TEST(ArrowMoveTarget, IsATenthOfTheWindowsWidth) {
  EXPECT_EQ(ArrowMoveTarget(1, 0, 300, 200, 1.0)->re, 0.1 * 3.0);
  EXPECT_EQ(ArrowMoveTarget(0, -1, 200, 200, 2.0)->im, -0.1);
  EXPECT_FALSE(ArrowMoveTarget(1, 0, 1, 200, 1.0).has_value());
}

}  // namespace
}  // namespace velquora
