// The per-pixel picture against the lines renderer's picture of the same scene.
#include "pixels/SceneRender.h"

#include <gtest/gtest.h>

#include "PixelPictures.h"
#include "scene/TruncationPresets.h"
#include "tiling/SnubCoefficients.h"

namespace velquora {
namespace {

using test::Picture;
using test::UnmatchedPixels;

// Pictures small enough to be quick, large enough that {3, 8} still has a few pixels
// between its lines in the middle.
constexpr int kSide = 150;
// The lines renderer's enumeration reaches this far out with kManyVertices.
constexpr double kCompared = 0.9;
constexpr int kManyVertices = 20000;
// Within this radius the triangles of {5, 4} are large enough in a 120-pixel picture that
// no pixel blends in the rim's average colour.
constexpr double kSharpMiddle = 0.75;

struct PairCase {
  const char* name;
  int p;
  int q;
  int row;  // of the Truncation presets; -1 for the uniform snub
};

// Primal, dual, a truncation and the snub.
const PairCase kPairs[] = {
    {"Primal73", 7, 3, 0},
    {"Dual45", 4, 5, 8},
    {"Truncated38", 3, 8, 1},
    {"Snub54", 5, 4, -1},
};

Scene SceneOf(const PairCase& c, int model) {
  Scene scene;
  scene.p = c.p;
  scene.q = c.q;
  scene.drawSettings.model = model;
  scene.drawSettings.highQuality = true;  // exact arcs, not chords
  scene.drawSettings.maxVertices = kManyVertices;
  scene.drawSettings.enableBoundary = false;
  if (c.row >= 0) {
    scene.truncationIndex = c.row;
    for (int k = 0; k < 3; ++k) scene.coefficients[k] = TruncationPresets[c.row][k];
  } else {
    scene.truncationIndex = -1;
    const std::optional<std::array<double, 3>> snub = UniformSnubCoefficients(c.p, c.q);
    EXPECT_TRUE(snub.has_value());
    if (snub) scene.coefficients = *snub;
    scene.drawSettings.enableSnub = true;
    scene.drawSettings.enablePrimal = false;
    scene.drawSettings.enableDual = false;
  }
  // Off the frame's own symmetry, so that no line runs along a pixel border.
  scene.view = Compose(Translation({0.05, -0.03}), Rotation(0.2));
  return scene;
}

// Every lit pixel of one picture lies within a pixel of a lit pixel of the other, the
// Schwarz triangle's too.
TEST(RenderScene, PixelsDrawTheLinesOfTheLinesRenderer) {
  for (const PairCase& c : kPairs) {
    for (const int model : {kPoincareModel, kKleinModel}) {
      SCOPED_TRACE(std::string(c.name) + (model == kKleinModel ? " Klein" : " Poincare"));
      Scene lines = SceneOf(c, model);
      lines.drawSettings.drawSchwarzTriangle = true;  // outlined and filled, once
      Scene pixels = lines;
      pixels.renderer = kPixelsRenderer;
      const QImage a = Picture(lines, kSide);
      const QImage b = Picture(pixels, kSide);
      const QRgb background = qRgb(0, 0, 0);
      EXPECT_EQ(UnmatchedPixels(a, b, background, kCompared, false), 0);
      EXPECT_EQ(UnmatchedPixels(b, a, background, kCompared, false), 0);
    }
  }
}

// At the frame's own view the mirror lines through the centre run through pixel centres
// (the diagonals of {5, 4} among them): a line along a side of the triangle, or none there,
// as in the lines picture, at even and odd sizes, aliased and antialiased.
TEST(RenderScene, PixelsOnMirrorLinesDrawWhatTheLinesRendererDraws) {
  struct MirrorCase {
    const char* name;
    int row;
    bool primal;
  };
  const MirrorCase cases[] = {{"DualOnly", 0, false}, {"Omnitruncated", kOmnitruncatedRow, true}};
  for (const MirrorCase& c : cases) {
    for (const int side : {120, 121}) {
      for (const bool antialias : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(side) +
                     (antialias ? " antialiased" : " aliased"));
        Scene lines = SceneOf({c.name, 5, 4, c.row}, kPoincareModel);
        lines.view = IdentityIsometry;
        lines.antialias = antialias;
        lines.drawSettings.enablePrimal = c.primal;
        lines.drawSettings.enableDual = true;
        Scene pixels = lines;
        pixels.renderer = kPixelsRenderer;
        const QImage a = Picture(lines, side);
        const QImage b = Picture(pixels, side);
        const QRgb background = qRgb(0, 0, 0);
        EXPECT_EQ(UnmatchedPixels(a, b, background, kCompared, false), 0);
        EXPECT_EQ(UnmatchedPixels(b, a, background, kCompared, false), 0);
        // Aliased, each colour is a line's or the background: a pixel left unfolded
        // shows the far regions' blend, which no pixel of the lines picture has.
        if (!antialias) {
          EXPECT_EQ(UnmatchedPixels(b, a, background, kSharpMiddle, true), 0);
        }
      }
    }
  }
}

// The faces alone: each pixel's colour is found within a pixel in the other picture.
TEST(RenderScene, PixelsFillTheFacesOfTheFillPass) {
  for (const PairCase& c : kPairs) {
    for (const int fill : {kFillFaces, kFillTriangles}) {
      SCOPED_TRACE(std::string(c.name) + (fill == kFillFaces ? " faces" : " triangles"));
      Scene lines = SceneOf(c, kPoincareModel);
      lines.drawSettings.fillMode = fill;
      lines.drawSettings.enablePrimal = false;
      lines.drawSettings.enableDual = false;
      lines.drawSettings.enableSnub = c.row < 0 && fill == kFillFaces;
      lines.drawSettings.snubColor = lines.drawSettings.backgroundColor;
      Scene pixels = lines;
      pixels.renderer = kPixelsRenderer;
      const QImage a = Picture(lines, kSide);
      const QImage b = Picture(pixels, kSide);
      EXPECT_EQ(UnmatchedPixels(a, b, 0, kCompared, true), 0);
      EXPECT_EQ(UnmatchedPixels(b, a, 0, kCompared, true), 0);
    }
  }
}

// In the models whose faces the fill pass does not outline, the lines renderer's faces
// are the per-pixel renderer's, under its own lines: each pixel is the lines picture's
// where that draws a line, elsewhere the per-pixel fill's. In the disks the fill pass
// still draws them (no pixel of the per-pixel fill needed).
TEST(RenderScene, TheLinesRendererFillsUnderItsLinesInEveryModel) {
  struct ModelFill {
    int model;
    int fill;
  };
  constexpr ModelFill kCases[] = {{kUpperHalfPlaneModel, kFillFaces},
                                  {kBandModel, kFillTriangles},
                                  {kOrthographicHemisphereModel, kFillFaces}};
  for (const auto& [model, fill] : kCases) {
    SCOPED_TRACE(std::to_string(model) + (fill == kFillFaces ? " faces" : " triangles"));
    Scene both = SceneOf(kPairs[2], model);
    both.drawSettings.maxVertices = 2000;
    both.drawSettings.fillMode = fill;
    Scene lines = both;
    lines.drawSettings.fillMode = kFillNone;
    Scene fillAlone = both;
    fillAlone.renderer = kPixelsRenderer;
    DrawSettings& s = fillAlone.drawSettings;
    s.enablePrimal = s.enableDual = s.enableSnub = s.enableBoundary = false;
    const QImage a = Picture(both, kSide);
    const QImage l = Picture(lines, kSide);
    const QImage f = Picture(fillAlone, kSide);
    const Color b = both.drawSettings.backgroundColor;
    const test::LinesOverFill counted =
        test::CompareLinesOverFill(a, l, f, qRgb(RedOf(b), GreenOf(b), BlueOf(b)));
    EXPECT_GT(counted.lineDrawn, 500);
    EXPECT_GT(counted.filled, kSide * kSide / 3);
    EXPECT_EQ(counted.wrong, 0);
  }
}

}  // namespace
}  // namespace velquora
