// Image tilings drawn by the per-pixel renderer: copies at points the test finds itself, no
// shimmer, the rim's mean colour, and the lines renderer's lines over the fill.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "PixelPictures.h"
#include "graphics/ClientArea.h"
#include "parallel/WorkerPool.h"
#include "pixels/PixelRender.h"
#include "pixels/PixelShading.h"
#include "pixels/TriangleFold.h"
#include "support/ImageCopies.h"
#include "support/NullTarget.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

// The test picture of `side` pixels in a file of its own, kept for the whole run: one
// path a size, since pictures are cached by path.
QString PicturePath(int side) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("quadrants-%1.png").arg(side));
  if (!QFile::exists(path)) {
    EXPECT_TRUE(test::QuadrantPicture(side).save(path));
  }
  return path;
}

// The image fill alone: no figure drawn over it.
Scene ImageScene(int p, int q, int mapping, double scale, int side) {
  Scene scene;
  scene.p = p;
  scene.q = q;
  scene.renderer = kPixelsRenderer;
  DrawSettings& s = scene.drawSettings;
  s.enablePrimal = s.enableDual = s.enableBoundary = false;
  s.fillMode = kFillImage;
  scene.image.path = PicturePath(side);
  scene.image.mapping = mapping;
  scene.image.placement.scale = scale;
  return scene;
}

Point KleinOf(Point z) {
  const double f = 2.0 / (1.0 + ModulusSquared(z));
  return {f * z.re, f * z.im};
}

// The colour of the one pixel holding the world point, of a side × side picture placed
// as FitWorldWindow places it: the renderer draws that pixel alone.
Color PixelColourAt(const Scene& scene, int side, Point world) {
  test::NullTarget fitted;
  FitWorldWindow(fitted, side, side);
  const double x = std::floor(world.re * fitted.scaleX + fitted.offsetX);
  const double y = std::floor(world.im * fitted.scaleY + fitted.offsetY);
  QImage pixel(1, 1, QImage::Format_RGB888);
  const PixelBuffer buffer{pixel.bits(), pixel.bytesPerLine(), 1, 1};
  RenderPixels(buffer, scene,
               {fitted.scaleX, fitted.scaleY, fitted.offsetX - x, fitted.offsetY - y});
  const QRgb c = pixel.pixel(0, 0);
  return MakeColor(qRed(c), qGreen(c), qBlue(c));
}

struct Case {
  int p;
  int q;
  int mapping;
};
constexpr Case kCases[] = {{7, 3, kImageMappingTriangle},  {7, 3, kImageMappingRotations},
                           {7, 3, kImageMappingFace},      {4, 5, kImageMappingTriangle},
                           {4, 5, kImageMappingRotations}, {4, 5, kImageMappingFace}};

std::string Named(const Case& c, int model) {
  return std::to_string(c.p) + "," + std::to_string(c.q) + " " + kImageMappingNames[c.mapping] +
         (model == kKleinModel ? " Klein" : " Poincare");
}

// The picture's copies at the images of region points under group elements, seen through
// a view and the model: a picture of 40000 pixels a side, so that even copies seven
// reflections out are many pixels wide, of which only the pixels asked about are drawn.
TEST(ImagePixels, CopiesShowThePictureWhereTheGroupTakesIt) {
  constexpr int kLarge = 40000;
  constexpr double kScale = 0.15;  // the whole picture inside every region
  const Isometry view = Compose(Translation({0.1, -0.05}), Rotation(0.4));
  for (const Case c : kCases) {
    for (const int model : {kPoincareModel, kKleinModel}) {
      SCOPED_TRACE(Named(c, model));
      Scene scene = ImageScene(c.p, c.q, c.mapping, kScale, 128);
      scene.drawSettings.model = model;
      scene.view = view;
      test::ExpectCopiesOfProbes(c.p, c.q, c.mapping, kScale, [&](Point z) {
        const Point seen = Apply(view, z);
        return PixelColourAt(scene, kLarge, model == kKleinModel ? KleinOf(seen) : seen);
      });
    }
  }
}

// The renderer hands the tiling its own fold of each pixel (reflections in the three
// sides) instead of the tiling's turns about V: both take a point to the same region
// point, in every mapping, out to where a copy is a few pixels of an 8000-pixel picture.
TEST(ImagePixels, TheRenderersFoldGivesTheTilingsOwnRegionPoint) {
  for (const Case c : kCases) {
    SCOPED_TRACE(Named(c, kPoincareModel));
    const std::optional<ImageTiling> tiling =
        MakeImageTiling(c.p, c.q, c.mapping, ImagePlacement{}, MakeColor(0, 0, 0));
    ASSERT_TRUE(tiling.has_value());
    const TriangleFold fold(c.p, c.q);
    for (int k = 1; k <= 2000; ++k) {
      const double r = 0.995 * std::sqrt(k / 2000.0);
      const Point z{r * std::cos(2.4 * k), r * std::sin(2.4 * k)};
      const std::optional<Point> own = RegionPointOf(*tiling, z);
      const std::optional<FoldedPoint> folded = fold.Fold(z, kMaxReflections);
      ASSERT_TRUE(own.has_value() && folded.has_value());
      const Point handed = RegionPointOf(
          *tiling, TriangleRest{folded->point, folded->Odd(), FoldedOrigin(z, *folded)});
      EXPECT_NEAR(handed.re, own->re, 1e-7) << z.re << " " << z.im;
      EXPECT_NEAR(handed.im, own->im, 1e-7) << z.re << " " << z.im;
    }
  }
}

int Level(QRgb c, int channel) {
  return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
}

// A view moved by a symmetry of the tiling shows the same picture: the turn about the
// face centre, which moves the centre vertex away. Face turns each copy towards the
// centre vertex, so its copies keep only the turns about that vertex.
TEST(ImagePixels, AViewMovedByASymmetryDrawsTheSamePicture) {
  constexpr int kSide = 160;
  for (const Case c : kCases) {
    for (const int model : {kPoincareModel, kKleinModel}) {
      SCOPED_TRACE(Named(c, model));
      Scene still = ImageScene(c.p, c.q, c.mapping, 1.0, 64);
      still.drawSettings.model = model;
      TilingFrame frame;
      BuildFrameRotations(c.p, c.q, frame);
      Scene moved = still;
      moved.view = c.mapping == kImageMappingFace ? frame.vertexRotation : frame.faceRotation;
      const QImage a = test::Picture(still, kSide);
      const QImage b = test::Picture(moved, kSide);
      int inside = 0;
      int agree = 0;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          if (!test::WithinRadius(x, y, kSide, 1.0)) continue;
          ++inside;
          bool near = true;
          for (int k = 0; k < 3; ++k) {
            near = near && std::abs(Level(a.pixel(x, y), k) - Level(b.pixel(x, y), k)) <= 2;
          }
          agree += near ? 1 : 0;
        }
      }
      EXPECT_GE(agree, 0.99 * inside) << agree << " of " << inside;
    }
  }
}

// Beyond this radius a pixel of a 160-pixel picture covers a whole copy or nearly: there
// the copies average to the picture's mean colour. In the Klein model such a pixel
// reaches much farther out across the rim than along it.
TEST(ImagePixels, CopiesAtTheRimAverageToThePicturesMeanColour) {
  constexpr int kSide = 160;
  constexpr double kRim = 0.993;
  // At scale 1 a face's corners reach beyond the picture's square (its inscribed disk
  // is the face's): a little larger, the picture covers every region.
  constexpr double kCovering = 1.25;
  const test::MeanLevels want = test::MeanOf(test::QuadrantPicture(64));
  for (const Case c : kCases) {
    for (const int model : {kPoincareModel, kKleinModel}) {
      SCOPED_TRACE(Named(c, model));
      Scene scene = ImageScene(c.p, c.q, c.mapping, kCovering, 64);
      scene.drawSettings.model = model;
      const QImage drawn = test::Picture(scene, kSide);
      test::MeanLevels got;
      int count = 0;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          if (!test::WithinRadius(x, y, kSide, 1.0) || test::WithinRadius(x, y, kSide, kRim)) {
            continue;
          }
          const QRgb rgb = drawn.pixel(x, y);
          got.red += qRed(rgb);
          got.green += qGreen(rgb);
          got.blue += qBlue(rgb);
          ++count;
        }
      }
      ASSERT_GT(count, 100);
      EXPECT_NEAR(got.red / count, want.red, 5.0);
      EXPECT_NEAR(got.green / count, want.green, 5.0);
      EXPECT_NEAR(got.blue / count, want.blue, 5.0);
    }
  }
}

// A picture's clear parts show the background, in both renderers: the quadrant picture
// with its upper left quadrant clear draws, within a level, as the same picture with that
// quadrant painted in the background colour.
TEST(ImagePixels, ClearPartsOfThePictureShowTheBackground) {
  constexpr int kSide = 120;
  const QColor background(250, 240, 200);
  QTemporaryDir folder;
  QImage clear = test::QuadrantPicture(64).convertToFormat(QImage::Format_ARGB32);
  QImage painted = clear;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      clear.setPixel(x, y, qRgba(0, 0, 0, 0));
      painted.setPixel(x, y, background.rgb());
    }
  }
  const QString clearPath = folder.filePath(QStringLiteral("clear.png"));
  const QString paintedPath = folder.filePath(QStringLiteral("painted.png"));
  ASSERT_TRUE(clear.save(clearPath) && painted.save(paintedPath));
  for (const int renderer : {kPixelsRenderer, kLinesRenderer}) {
    SCOPED_TRACE(renderer);
    Scene scene = ImageScene(7, 3, kImageMappingFace, 1.0, 64);
    scene.renderer = renderer;
    scene.drawSettings.backgroundColor =
        MakeColor(background.red(), background.green(), background.blue());
    scene.image.path = clearPath;
    const QImage got = test::Picture(scene, kSide);
    scene.image.path = paintedPath;
    const QImage want = test::Picture(scene, kSide);
    int backgroundPixels = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const QRgb a = got.pixel(x, y);
        const QRgb b = want.pixel(x, y);
        ASSERT_LE(std::abs(qRed(a) - qRed(b)), 1) << x << "," << y;
        ASSERT_LE(std::abs(qGreen(a) - qGreen(b)), 1) << x << "," << y;
        ASSERT_LE(std::abs(qBlue(a) - qBlue(b)), 1) << x << "," << y;
        if (test::WithinRadius(x, y, kSide, 0.9) && a == background.rgb()) ++backgroundPixels;
      }
    }
    EXPECT_GT(backgroundPixels, kSide * kSide / 40);
  }
}

// Rows go to whichever thread is free, all reading the one cached picture.
TEST(ImagePixels, EveryThreadCountDrawsTheSamePicture) {
  constexpr int kSide = 160;  // enough pixels for the pool
  Scene scene = ImageScene(5, 4, kImageMappingRotations, 1.0, 64);
  scene.drawSettings.enablePrimal = true;
  scene.antialias = true;
  scene.view = Compose(Translation({0.2, 0.1}), Rotation(0.3));
  std::vector<QImage> pictures;
  for (const int threads : {1, 2, 4, ConfiguredThreadCount()}) {
    SetDrawingThreads(threads);
    pictures.push_back(test::Picture(scene, kSide));
  }
  SetDrawingThreads(ConfiguredThreadCount());
  for (std::size_t k = 1; k < pictures.size(); ++k) EXPECT_TRUE(pictures[k] == pictures[0]) << k;
}

// The lines renderer over an image fill: each pixel is the lines renderer's where it
// draws a line (on the background alone), elsewhere the per-pixel renderer's fill.
TEST(ImagePixels, TheLinesRendererDrawsItsLinesOverTheFill) {
  constexpr int kSide = 161;
  for (const Case c : {kCases[1], kCases[5]}) {
    SCOPED_TRACE(Named(c, kPoincareModel));
    Scene fill = ImageScene(c.p, c.q, c.mapping, 1.0, 64);
    fill.view = Compose(Translation({0.05, -0.03}), Rotation(0.2));
    Scene both = fill;
    both.renderer = kLinesRenderer;
    both.drawSettings.enablePrimal = both.drawSettings.enableDual = true;
    both.drawSettings.enableBoundary = true;
    Scene lines = both;
    lines.drawSettings.fillMode = kFillNone;
    const QImage f = test::Picture(fill, kSide);
    const QImage l = test::Picture(lines, kSide);
    // Frames of one target: the fill with no line (the per-pixel fill alone), then the
    // lines without the fill (none of it left), then both.
    Scene fillAlone = fill;
    fillAlone.renderer = kLinesRenderer;
    SoftwareTarget g;
    FitWorldWindow(g, kSide, kSide);
    RenderScene(g, fillAlone);
    EXPECT_TRUE(g.Image() == f);
    RenderScene(g, lines);
    EXPECT_TRUE(g.Image() == l);
    RenderScene(g, both);
    const QImage a = g.Image().copy();
    const test::LinesOverFill counted = test::CompareLinesOverFill(a, l, f, qRgb(0, 0, 0));
    EXPECT_GT(counted.lineDrawn, 1000);
    EXPECT_EQ(counted.wrong, 0);
  }
}

// An image fill without a picture (none chosen, or its file gone) draws as no fill, and a
// picture chosen but not filled with changes nothing: the same bytes in both renderers.
TEST(ImagePixels, WithoutAnImageFillThePictureIsAsBefore) {
  constexpr int kSide = 100;
  Scene plain;
  plain.drawSettings.fillMode = kFillNone;
  Scene chosenNone = plain;
  chosenNone.drawSettings.fillMode = kFillImage;
  Scene gone = chosenNone;
  gone.image.path = QDir::temp().filePath(QStringLiteral("velquora-no-such-picture.png"));
  Scene notFilled = plain;
  notFilled.image.path = PicturePath(64);
  Scene faces = plain;
  faces.drawSettings.fillMode = kFillFaces;
  Scene facesChosen = faces;
  facesChosen.image.path = PicturePath(64);
  for (const int renderer : {kLinesRenderer, kPixelsRenderer}) {
    SCOPED_TRACE(renderer);
    const auto drawn = [&](Scene s) {
      s.renderer = renderer;
      return test::Picture(s, kSide);
    };
    const QImage want = drawn(plain);
    EXPECT_TRUE(drawn(chosenNone) == want);
    EXPECT_TRUE(drawn(gone) == want);
    EXPECT_TRUE(drawn(notFilled) == want);
    EXPECT_TRUE(drawn(facesChosen) == drawn(faces));
  }
}

}  // namespace
}  // namespace velquora
