// Per-pixel pictures: the same for every thread count, filled to the rim, lines as wide there and
// in every model.
#include "pixels/PixelRender.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "PixelPictures.h"
#include "graphics/ClientArea.h"
#include "models/Models.h"
#include "parallel/WorkerPool.h"
#include "support/NullTarget.h"

namespace velquora {
namespace {

Scene PixelScene73() {
  Scene scene;
  scene.renderer = kPixelsRenderer;
  scene.antialias = true;
  scene.drawSettings.fillMode = kFillFaces;
  scene.view = Compose(Translation({0.2, 0.1}), Rotation(0.3));
  return scene;
}

// Rows go to whichever thread is free, and each pixel is worked out on its own, in every
// kind of model.
TEST(RenderPixels, EveryThreadCountDrawsTheSamePicture) {
  constexpr int kSide = 160;  // enough pixels for the pool
  std::vector<Scene> scenes;
  for (const int model : {kPoincareModel, kOrthographicHemisphereModel, kSquareModel}) {
    Scene scene = PixelScene73();
    scene.drawSettings.model = model;
    scenes.push_back(scene);
  }
  Scene drawn = PixelScene73();
  drawn.motif.strokes = {{0x20C0F0, 2, {{0.05, 0.02}, {0.2, 0.1}, {0.35, -0.05}}}};
  scenes.push_back(drawn);
  for (const Scene& scene : scenes) {
    std::vector<QImage> pictures;
    for (const int threads : {1, 2, 4, ConfiguredThreadCount()}) {
      SetDrawingThreads(threads);
      pictures.push_back(test::Picture(scene, kSide));
    }
    SetDrawingThreads(ConfiguredThreadCount());
    for (std::size_t k = 1; k < pictures.size(); ++k) {
      EXPECT_TRUE(pictures[k] == pictures[0])
          << kModelNames[scene.drawSettings.model] << " " << scene.motif.strokes.size() << " " << k;
    }
  }
}

// No pixel of the disk is left at the background with the faces filled, even the last
// ring inside the rim, in both models.
TEST(RenderPixels, FacesReachTheRim) {
  constexpr int kSide = 200;
  for (const int model : {kPoincareModel, kKleinModel}) {
    Scene scene = PixelScene73();
    scene.drawSettings.model = model;
    scene.drawSettings.enableBoundary = false;
    const QImage picture = test::Picture(scene, kSide);
    int background = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (test::WithinRadius(x, y, kSide, 1.0) && picture.pixel(x, y) == qRgb(0, 0, 0)) {
          ++background;
        }
      }
    }
    EXPECT_EQ(background, 0) << model;
  }
}

// At radius 0.99 of a 4000 x 4000 picture the lines are as wide as in the middle: the
// diameter along the imaginary axis, an edge line of {5, 4} (q even: the edges go on
// straight through the vertices), crosses a row there in exactly the line's width. Drawn
// on a crop of the large picture, placed as FitWorldWindow places the whole.
TEST(RenderPixels, LinesKeepTheirWidthNearTheRim) {
  constexpr int kLarge = 4000;
  constexpr int kCropWidth = 40;
  constexpr int kCropHeight = 4;
  test::NullTarget fitted;
  FitWorldWindow(fitted, kLarge, kLarge);
  const double rowY = 0.99 * fitted.scaleY + fitted.offsetY;
  const int cropLeft = static_cast<int>(fitted.offsetX) - kCropWidth / 2;
  // Just inside radius 0.99, below the vertex there (the edges that leave it would cross
  // the rows).
  const int cropTop = static_cast<int>(rowY) + kCropHeight;
  // Even widths: the axis runs along a pixel border of the even-sized picture, and the
  // pixels on either side lie half a pixel and more from it, none exactly on the rule.
  for (const int width : {2, 4, 6}) {
    Scene scene;
    scene.renderer = kPixelsRenderer;
    scene.p = 5;
    scene.q = 4;
    scene.lineThickness = width;
    scene.drawSettings.enableDual = false;
    scene.view = Rotation(std::numbers::pi / 2);  // an edge up the imaginary axis
    QImage crop(kCropWidth, kCropHeight, QImage::Format_RGB888);
    const PixelBuffer buffer{crop.bits(), crop.bytesPerLine(), kCropWidth, kCropHeight};
    RenderPixels(
        buffer, scene,
        {fitted.scaleX, fitted.scaleY, fitted.offsetX - cropLeft, fitted.offsetY - cropTop});
    for (int y = 0; y < kCropHeight; ++y) {
      int lit = 0;
      for (int x = 0; x < kCropWidth; ++x) lit += crop.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
      EXPECT_EQ(lit, width) << "width " << width << ", row " << y;
    }
  }
}

// In the models that stretch some directions more than others, a line is as wide across as
// its width: the diameter along the imaginary axis (an edge line of {5, 4}, straight in
// these radial models) crosses a row at disk radius 0.28, between the vertices on it, in
// the line's width: the model's Jacobian turns distances into pixels in the direction
// across the line, where these models stretch more than in the least direction.
TEST(RenderPixels, LinesKeepTheirWidthInModelsThatAreNotConformal) {
  // Large enough that a line is narrow in the plane (the hemisphere shows a tenth of a
  // half height across a unit here), so that the stretch at a pixel is the stretch
  // across the line; only a crop is drawn.
  constexpr int kSide = 2000;
  constexpr int kCropWidth = 24;
  constexpr Point kCrossed{0.0, 0.28};
  test::NullTarget fitted;
  FitWorldWindow(fitted, kSide, kSide);
  const int cropLeft = static_cast<int>(fitted.offsetX) - kCropWidth / 2;
  for (const int model : {kKleinModel, kOrthographicHemisphereModel, kAzimuthalEquidistantModel,
                          kAzimuthalEqualAreaModel}) {
    const Point world = ModelForward(model, kCrossed);
    const int row = static_cast<int>(std::floor(world.im * fitted.scaleY + fitted.offsetY));
    // Even widths, on the axis along a pixel border (as above).
    for (const int width : {2, 4, 6}) {
      Scene scene;
      scene.renderer = kPixelsRenderer;
      scene.p = 5;
      scene.q = 4;
      scene.lineThickness = width;
      scene.drawSettings.model = model;
      scene.drawSettings.enableDual = false;
      scene.drawSettings.enableBoundary = false;
      scene.view = Rotation(std::numbers::pi / 2);
      QImage crop(kCropWidth, 1, QImage::Format_RGB888);
      const PixelBuffer buffer{crop.bits(), crop.bytesPerLine(), kCropWidth, 1};
      RenderPixels(buffer, scene,
                   {fitted.scaleX, fitted.scaleY, fitted.offsetX - cropLeft, fitted.offsetY - row});
      int lit = 0;
      for (int x = 0; x < kCropWidth; ++x) lit += crop.pixel(x, 0) != qRgb(0, 0, 0) ? 1 : 0;
      EXPECT_EQ(lit, width) << kModelNames[model] << ", width " << width;
    }
  }
}

// A progress hears of the rows in order up to all of them, and a no stops the render.
TEST(RenderPixels, ProgressCountsTheRowsAndStops) {
  constexpr int kSide = 160;
  const Scene scene = PixelScene73();
  QImage picture(kSide, kSide, QImage::Format_RGB888);
  const PixelBuffer buffer{picture.bits(), picture.bytesPerLine(), kSide, kSide};
  test::NullTarget fitted;
  FitWorldWindow(fitted, kSide, kSide);
  const PixelPlacement place{fitted.scaleX, fitted.scaleY, fitted.offsetX, fitted.offsetY};
  long long last = 0;
  bool ordered = true;
  const RenderProgress counting = [&](long long done, long long total) {
    ordered = ordered && done > last && total == kSide;
    last = done;
    return true;
  };
  EXPECT_TRUE(RenderPixels(buffer, scene, place, &counting));
  EXPECT_TRUE(ordered);
  EXPECT_EQ(last, kSide);
  int asked = 0;
  const RenderProgress stopping = [&](long long, long long) {
    ++asked;
    return false;
  };
  EXPECT_FALSE(RenderPixels(buffer, scene, place, &stopping));
  EXPECT_EQ(asked, 1);
}

// FNV-1a over every pixel's red, green and blue.
std::uint64_t PictureHash(const QImage& picture) {
  constexpr std::uint64_t kOffset = 14695981039346656037ull;
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t hash = kOffset;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y);
      for (const int channel : {qRed(c), qGreen(c), qBlue(c)}) {
        hash = (hash ^ static_cast<std::uint64_t>(channel)) * kPrime;
      }
    }
  }
  return hash;
}

// Pictures without a motif are what they were before the renderer drew motifs, to the
// byte: the hashes of pictures drawn then.
TEST(RenderPixels, PicturesWithoutAMotifStayAsTheyWere) {
  constexpr int kSide = 120;
  Scene faces = PixelScene73();
  Scene klein = PixelScene73();
  klein.p = 4;
  klein.q = 6;
  klein.lineThickness = 3;
  klein.drawSettings.model = kKleinModel;
  klein.drawSettings.fillMode = kFillTriangles;
  klein.drawSettings.drawSchwarzTriangle = true;
  Scene snub = PixelScene73();
  snub.p = 5;
  snub.q = 4;
  snub.antialias = false;
  snub.drawSettings.fillMode = kFillNone;
  snub.drawSettings.enableSnub = true;
  snub.coefficients = {0.3, 0.5, 0.2};
  const std::pair<const Scene*, std::uint64_t> cases[] = {{&faces, 10560007222609470488ull},
                                                          {&klein, 14627477336607163107ull},
                                                          {&snub, 15151446737529603825ull}};
  for (const auto& [scene, hash] : cases) {
    EXPECT_EQ(PictureHash(test::Picture(*scene, kSide)), hash);
  }
}

}  // namespace
}  // namespace velquora
