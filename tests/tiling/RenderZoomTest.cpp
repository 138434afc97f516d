// The zoom: a zoomed picture against the middle of a larger one drawn without zoom.
#include <gtest/gtest.h>

#include <QImage>

#include "geometry/Isometry.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "support/ShiftedPicture.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

// A zoomed picture is the middle of the picture as many times larger: the same lines at
// the same places up to the rounding of the two mappings (a quarter pixel) and where
// crossing lines round to a different colour on top (a few in a thousand), and the
// target's world window is as it was fitted afterwards.
TEST(RenderTessellation, ZoomedPictureIsTheMiddleOfALargerOne) {
  constexpr int kSide = 160;
  // At most one lit pixel in this many (0.5%) finds no pixel of its colour near it.
  constexpr int kLitPerUnmatched = 200;
  DrawSettings s;
  s.drawGrid = true;
  const auto picture = [&](int side, double zoom) {
    SoftwareTarget g;
    FitWorldWindow(g, side, side);
    const double scaleX = g.scaleX;
    Scene scene;
    scene.drawSettings = s;
    scene.view = Translation({0.3, -0.2});
    scene.zoom = zoom;
    RenderTessellation(g, scene);
    EXPECT_EQ(g.scaleX, scaleX);
    return g.Image().copy();
  };
  for (const int zoom : {2, 4}) {
    SCOPED_TRACE(zoom);
    const QImage zoomed = picture(kSide, zoom);
    const int large = kSide * zoom;
    const QImage middle =
        picture(large, 1.0).copy((large - kSide) / 2, (large - kSide) / 2, kSide, kSide);
    const test::ShiftComparison c = test::CompareShifted(zoomed, middle, 0, qRgb(0, 0, 0));
    EXPECT_LT(c.unmatched * kLitPerUnmatched, c.lit) << "of " << c.lit << " lit pixels";
    EXPECT_GT(c.lit, 2000);
    EXPECT_NE(zoomed, picture(kSide, 1.0));
  }
}

}  // namespace
}  // namespace velquora
