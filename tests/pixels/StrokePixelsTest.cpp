// The hand-drawn motif in per-pixel pictures: where the lines renderer draws it, in every copy.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PixelPictures.h"
#include "geometry/Isometry.h"
#include "parallel/WorkerPool.h"
#include "scene/SceneFile.h"

namespace velquora {
namespace {

using test::Picture;

constexpr int kSide = 160;
// The lines renderer's enumeration reaches this far out with kManyVertices.
constexpr double kCompared = 0.9;
constexpr int kManyVertices = 20000;
constexpr Color kGold = 0x20C0F0;
constexpr Color kRose = 0x9040FF;

struct StrokeCase {
  const char* name;
  int p;
  int q;
  int model;
  Isometry view;
  std::vector<MotifStroke> strokes;
};

// Points of the {7, 3} triangle at the identity view run from V (the origin) along the
// real axis to M near 0.3; C lies near (0.25, 0.14). Strokes that leave the triangle,
// a long one across several copies, and a view that mirrors the picture. One pixel wide:
// the lines renderer's square pen widens wider lines on the diagonal.
const StrokeCase kCases[] = {
    {"Inside73",
     7,
     3,
     kPoincareModel,
     Compose(Translation({0.05, -0.03}), Rotation(0.2)),
     {{kGold, 1, {{0.05, 0.02}, {0.12, 0.05}, {0.2, 0.03}}}}},
    {"AcrossTheSides73",
     7,
     3,
     kPoincareModel,
     Compose(Translation({-0.1, 0.07}), Rotation(1.1)),
     {{kGold, 1, {{0.1, 0.05}, {0.25, -0.06}, {0.4, 0.1}}}, {kRose, 1, {{0.02, 0.1}, {0.2, 0.3}}}}},
    {"Long45Klein",
     4,
     5,
     kKleinModel,
     Compose(Translation({0.03, 0.04}), Rotation(-0.4)),
     {{kRose, 1, {{-0.5, 0.2}, {0.6, 0.35}}}}},
    {"Mirrored83",
     8,
     3,
     kPoincareModel,
     Compose(Translation({0.1, 0.02}), Isometry{{0.8, 0.6}, {0.0, 0.0}, -1}),
     {{kGold, 1, {{0.04, 0.01}, {0.15, 0.08}, {0.22, -0.05}}}}},
};

Scene SceneOf(const StrokeCase& c) {
  Scene scene;
  scene.p = c.p;
  scene.q = c.q;
  scene.drawSettings.model = c.model;
  scene.drawSettings.highQuality = true;  // exact arcs, not chords
  scene.drawSettings.maxVertices = kManyVertices;
  scene.drawSettings.enableBoundary = false;
  scene.view = c.view;
  scene.motif.strokes = c.strokes;
  return scene;
}

// How a stroke pixel of one picture is matched in the other: by a pixel of its own colour,
// or of any stroke's where strokes cross (the lines renderer's pen covers a little more
// of a crossing than the distances do, and so does the later stroke there).
enum class Match { kSameColour, kAnyStroke };

// Pixels of a stroke's colour in `a` inside kCompared that `b` does not match within a
// pixel.
int UnmatchedStrokePixels(const QImage& a, const QImage& b, const DrawnMotif& motif, Match match) {
  std::vector<QRgb> colours;
  for (const MotifStroke& stroke : motif.strokes) {
    colours.push_back(qRgb(RedOf(stroke.color), GreenOf(stroke.color), BlueOf(stroke.color)));
  }
  const auto stroke = [&](QRgb colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
  };
  return test::UnmatchedPixelsBy(a, b, kCompared, stroke, [&](QRgb colour, QRgb other) {
    return match == Match::kSameColour ? other == colour : stroke(other);
  });
}

void ExpectStrokesMatch(const Scene& lines, Match match) {
  Scene pixels = lines;
  pixels.renderer = kPixelsRenderer;
  const QImage a = Picture(lines, kSide);
  const QImage b = Picture(pixels, kSide);
  EXPECT_EQ(UnmatchedStrokePixels(a, b, lines.motif, match), 0);
  EXPECT_EQ(UnmatchedStrokePixels(b, a, lines.motif, match), 0);
}

// Every stroke pixel of one picture lies within a pixel of one of the same colour in the
// other, both ways.
TEST(StrokePixels, PixelsDrawTheStrokesOfTheLinesRenderer) {
  for (const StrokeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectStrokesMatch(SceneOf(c), Match::kSameColour);
  }
}

// The motif of the documentation, its three strokes crossing one another, at their widths.
TEST(StrokePixels, PixelsDrawTheDocumentedMotif) {
  Scene scene;
  QString error;
  ASSERT_TRUE(
      LoadSceneFile(QStringLiteral(VELQUORA_SOURCE_DIR "/docs/motif.velquora"), scene, &error))
      << error.toStdString();
  scene.drawSettings.maxVertices = kManyVertices;
  scene.drawSettings.enableBoundary = false;
  scene.view = Compose(Translation({0.05, -0.03}), Rotation(0.2));
  ExpectStrokesMatch(scene, Match::kAnyStroke);
}

// The rotations about V and about C (a face centre), worked out here from the angles of
// the triangle: cosh |VC| = cot(pi / p) cot(pi / q).
std::vector<Isometry> RotationsNearTheCentre(int p, int q, int words) {
  const double vc =
      std::acosh(1.0 / (std::tan(std::numbers::pi / p) * std::tan(std::numbers::pi / q)));
  const double r = std::tanh(vc / 2.0);
  const Point c{r * std::cos(std::numbers::pi / q), r * std::sin(std::numbers::pi / q)};
  const Isometry aboutV = Rotation(2.0 * std::numbers::pi / q);
  const Isometry aboutC =
      Compose(Translation(c), Compose(Rotation(2.0 * std::numbers::pi / p), Translation(-c)));
  std::vector<Isometry> out{IdentityIsometry};
  std::size_t begin = 0;
  for (int length = 0; length < words; ++length) {
    const std::size_t end = out.size();
    for (std::size_t i = begin; i < end; ++i) {
      out.push_back(Compose(out[i], aboutV));
      out.push_back(Compose(out[i], aboutC));
    }
    begin = end;
  }
  return out;
}

// The pixel of a disk point in a kSide picture (FitWorldWindow: the disk across it, y up).
QRgb PixelAt(const QImage& picture, Point z) {
  const double half = (kSide - 1) / 2.0;
  const int x = static_cast<int>(std::lround(half + z.re * half));
  const int y = static_cast<int>(std::lround(half - z.im * half));
  return picture.pixel(x, y);
}

// At the images of a stroke's middle under the rotations of the tiling, the stroke is
// drawn; at the images of its mirror image (in the real axis, a side of the triangle)
// it is not, where no copy of the stroke passes near: the copies turn it, never mirror it.
TEST(StrokePixels, AStrokeAppearsInEveryRotatedCopy) {
  constexpr double kChecked = 0.6;  // copies still far apart at kSide
  constexpr double kClear = 0.03;   // in the picture's disk: about three pixels
  Scene scene;
  scene.renderer = kPixelsRenderer;
  scene.drawSettings.enablePrimal = false;
  scene.drawSettings.enableDual = false;
  scene.drawSettings.enableBoundary = false;
  scene.lineThickness = 1;
  scene.view = Compose(Translation({0.04, 0.02}), Rotation(0.3));
  // Away from M: the half-turn about M carries points just above it to just below.
  const Point ends[] = {{0.09, 0.1}, {0.11, 0.1}};
  const Point middle{0.1, 0.1};
  scene.motif.strokes = {{kGold, 2, {ends[0], ends[1]}}};
  const QImage picture = Picture(scene, kSide);
  const QRgb gold = qRgb(RedOf(kGold), GreenOf(kGold), BlueOf(kGold));
  std::vector<Point> copies;   // of the middle, once each
  std::vector<Point> mirrors;  // of its mirror image
  std::vector<Point> points;   // of the ends and the middle, to keep the mirrors clear of
  for (const Isometry& g : RotationsNearTheCentre(scene.p, scene.q, 8)) {
    const Point at = Apply(scene.view, Apply(g, middle));
    // The words repeat rotations (three turns about V are none).
    if (std::any_of(copies.begin(), copies.end(),
                    [&](Point s) { return ModulusSquared(s - at) < 1e-12; })) {
      continue;
    }
    copies.push_back(at);
    mirrors.push_back(Apply(scene.view, Apply(g, Conj(middle))));
    for (const Point end : ends) points.push_back(Apply(scene.view, Apply(g, end)));
    points.push_back(at);
  }
  int lit = 0;
  for (const Point at : copies) {
    if (ModulusSquared(at) >= kChecked * kChecked) continue;
    EXPECT_EQ(PixelAt(picture, at), gold) << at.re << ", " << at.im;
    ++lit;
  }
  int dark = 0;
  for (const Point at : mirrors) {
    if (ModulusSquared(at) >= kChecked * kChecked) continue;
    if (std::any_of(points.begin(), points.end(),
                    [&](Point s) { return ModulusSquared(s - at) < kClear * kClear; })) {
      continue;
    }
    EXPECT_NE(PixelAt(picture, at), gold) << at.re << ", " << at.im;
    ++dark;
  }
  EXPECT_GE(lit, 20);
  EXPECT_GE(dark, 20);
}

// A stroke is as wide as its own width, not the window's line width: one along the real
// axis (the side VM), turned up the picture's middle, lights exactly its width in a row.
// Even widths: the axis runs along a pixel border, and no pixel lies on the rule.
TEST(StrokePixels, AStrokeHasItsOwnWidth) {
  constexpr int kRow = kSide / 2 - 12;  // on the stroke's image at 0.1 .. 0.2 up
  constexpr int kNear = 6;              // pixels on either side of the middle
  for (const int width : {2, 4}) {
    Scene scene;
    scene.renderer = kPixelsRenderer;
    scene.drawSettings.enablePrimal = false;
    scene.drawSettings.enableDual = false;
    scene.drawSettings.enableBoundary = false;
    scene.lineThickness = 1;
    scene.view = Rotation(std::numbers::pi / 2);
    scene.motif.strokes = {{kGold, width, {{0.1, 0.0}, {0.2, 0.0}}}};
    const QImage picture = Picture(scene, kSide);
    int lit = 0;
    // Other copies cross the row farther out.
    for (int x = kSide / 2 - kNear; x < kSide / 2 + kNear; ++x) {
      lit += picture.pixel(x, kRow) != qRgb(0, 0, 0) ? 1 : 0;
    }
    EXPECT_EQ(lit, width) << "width " << width;
  }
}

}  // namespace
}  // namespace velquora
