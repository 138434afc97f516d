// The per-pixel picture in the models past the two disks against the lines renderer's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PixelPictures.h"
#include "models/Models.h"
#include "scene/TruncationPresets.h"
#include "support/NullTarget.h"

namespace velquora {
namespace {

using test::Picture;
using test::UnmatchedPixelsWhere;

constexpr int kSide = 150;
constexpr int kManyVertices = 20000;
// Pixels whose disk point lies within this radius are compared: the lines renderer's
// enumeration reaches past it with kManyVertices, and the models' rims lie far outside.
constexpr double kComparedDisk = 0.85;
constexpr QRgb kBackground = qRgb(0, 0, 0);

struct ModelCase {
  const char* name;
  int model;
  int row;  // of the Truncation presets: the primal and dual, or a truncation
};

// Conformal and not, bounded and not, one with slits.
const ModelCase kModels[] = {
    {"UpperHalfPlane", kUpperHalfPlaneModel, 0},
    {"Band", kBandModel, 1},
    {"Hemisphere", kOrthographicHemisphereModel, 0},
    {"Square", kSquareModel, 1},
    {"Joukowsky", kJoukowskyModel, 1},
};

Scene LinesScene(int model, int row) {
  Scene scene;
  scene.p = 7;
  scene.q = 3;
  scene.drawSettings.model = model;
  scene.drawSettings.highQuality = true;  // exact or finely sampled curves
  scene.drawSettings.maxVertices = kManyVertices;
  scene.drawSettings.enableBoundary = false;
  scene.truncationIndex = row;
  for (int k = 0; k < 3; ++k) scene.coefficients[k] = TruncationPresets[row][k];
  // Off the frame's own symmetry, so that no line runs along a pixel border.
  scene.view = Compose(Translation({0.05, -0.03}), Rotation(0.2));
  return scene;
}

// True for the pixels whose disk point lies within kComparedDisk, as the picture is
// placed, but those of the picture's outer ring: a line passing less than a pixel beyond
// the edge is drawn on it by the lines renderer, and its match lies outside.
auto ComparedPixels(int model) {
  test::NullTarget fitted;
  FitWorldWindow(fitted, kSide, kSide);
  return [model, sx = fitted.scaleX, sy = fitted.scaleY, ox = fitted.offsetX, oy = fitted.offsetY](
             int x, int y) {
    if (x < 1 || y < 1 || x > kSide - 2 || y > kSide - 2) return false;
    const Point world{(x + 0.5 - ox) / sx, (y + 0.5 - oy) / sy};
    const std::optional<Point> disk = ModelInverse(model, world);
    return disk && std::hypot(disk->re, disk->im) < kComparedDisk;
  };
}

// Every lit pixel of one picture lies within a pixel of a lit pixel of the other, aliased.
TEST(ModelPictures, PixelsDrawTheLinesOfTheLinesRenderer) {
  for (const ModelCase& c : kModels) {
    SCOPED_TRACE(c.name);
    const Scene lines = LinesScene(c.model, c.row);
    Scene pixels = lines;
    pixels.renderer = kPixelsRenderer;
    const QImage a = Picture(lines, kSide);
    const QImage b = Picture(pixels, kSide);
    const auto compared = ComparedPixels(c.model);
    EXPECT_EQ(UnmatchedPixelsWhere(a, b, kBackground, false, compared), 0);
    EXPECT_EQ(UnmatchedPixelsWhere(b, a, kBackground, false, compared), 0);
  }
}

// The boundary figure alone is each model's rim as the lines renderer draws it: circles,
// lines, the square's sides, the slits, or nothing; the whole picture is compared.
TEST(ModelPictures, BoundaryIsTheRimOfTheLinesRenderer) {
  for (int model = kPoincareModel; model <= kSquareModel; ++model) {
    SCOPED_TRACE(kModelNames[model]);
    Scene lines = LinesScene(model, 0);
    lines.drawSettings.enablePrimal = false;
    lines.drawSettings.enableDual = false;
    lines.drawSettings.enableBoundary = true;
    Scene pixels = lines;
    pixels.renderer = kPixelsRenderer;
    const QImage a = Picture(lines, kSide);
    const QImage b = Picture(pixels, kSide);
    const auto everywhere = [](int, int) { return true; };
    EXPECT_EQ(UnmatchedPixelsWhere(a, b, kBackground, false, everywhere), 0);
    EXPECT_EQ(UnmatchedPixelsWhere(b, a, kBackground, false, everywhere), 0);
  }
}

}  // namespace
}  // namespace velquora
