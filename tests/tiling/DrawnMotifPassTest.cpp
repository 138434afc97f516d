// The hand-drawn motif's pass: its strokes in every rotated copy, as drawn, on any thread count.
#include "tiling/DrawnMotifPass.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "parallel/RangeDrawing.h"
#include "parallel/WorkerPool.h"
#include "support/ReferenceGeometry.h"
#include "support/TriangleImages.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

constexpr Color kStrokeColor = MakeColor(255, 40, 0);
constexpr int kSide = 400;

// {7, 3} with no figures: only the motif is drawn on the background.
Scene BareScene() {
  Scene scene;
  DrawSettings& s = scene.drawSettings;
  s.enableDual = s.enablePrimal = s.enableBoundary = false;
  return scene;
}

// A stroke well inside the fundamental triangle (between its vertex V, edge midpoint M and
// face centre C), from near M toward C.
MotifStroke StrokeInsideTheTriangle(int points, int width) {
  const Vector<Point> t = test::FundamentalTriangle(7, 3);
  MotifStroke stroke{kStrokeColor, width, {}};
  for (int k = 0; k < points; ++k) {
    const double s = static_cast<double>(k) / (points - 1);
    stroke.points.push_back(t[1] * (0.5 - 0.2 * s) + t[2] * (0.15 + 0.3 * s));
  }
  return stroke;
}

QImage Picture(const Scene& scene) {
  SoftwareTarget g;
  FitWorldWindow(g, kSide, kSide);
  RenderTessellation(g, scene);
  return g.Image().copy();
}

QRgb PixelAt(const QImage& image, Point z) {
  SoftwareTarget fitted;
  FitWorldWindow(fitted, kSide, kSide);
  const int x = static_cast<int>(z.re * fitted.scaleX + fitted.offsetX);
  const int y = static_cast<int>(z.im * fitted.scaleY + fitted.offsetY);
  return image.pixel(x, y);
}

// The stroke's points lie, in the stroke's colour, at their images under the rotations
// of the tiling, worked out here from the triangle alone; the mirror image of the
// fundamental triangle gets nothing: the motif keeps the hand it was drawn with.
TEST(DrawnMotifPass, StrokesAppearAtTheirImagesInEveryRotatedCopy) {
  Scene scene = BareScene();
  scene.motif.strokes.push_back(StrokeInsideTheTriangle(12, 2));
  const QImage picture = Picture(scene);
  const QRgb stroke = QColor(0xff, 40, 0).rgb();
  for (const std::size_t k : {std::size_t{0}, std::size_t{5}, std::size_t{11}}) {
    const Point z = scene.motif.strokes[0].points[k];
    const std::vector<Point> images = test::RotationImages(z, 7, 3, 6, 0.85, 0.05);
    ASSERT_GE(images.size(), 21u);
    for (const Point image : images) {
      EXPECT_EQ(PixelAt(picture, image), stroke) << k << " at " << image.re << ", " << image.im;
    }
    EXPECT_NE(PixelAt(picture, Conj(z)), stroke) << k;
  }
  EXPECT_EQ(Picture(BareScene()), Picture([] {
              Scene empty = BareScene();
              empty.motif.strokes.push_back({kStrokeColor, 1, {{0.1, 0.1}}});
              return empty;
            }()));
}

// The passes begun, and the widths and last colour set in each.
struct PassCalls : SoftwareTarget {
  void BeginPass() override { widths.push_back({}), colors.push_back(0); }
  void SetLineWidth(int width) override {
    if (!widths.empty()) widths.back().push_back(width);
    SoftwareTarget::SetLineWidth(width);
  }
  void SetColor(Color color) override {
    if (!colors.empty()) colors.back() = color;
    SoftwareTarget::SetColor(color);
  }
  std::vector<std::vector<int>> widths;
  std::vector<Color> colors;
};

DrawnMotif TwoStrokes() {
  DrawnMotif motif;
  motif.strokes.push_back(StrokeInsideTheTriangle(3, 4));
  motif.strokes.push_back({MakeColor(1, 2, 3), 7, {{0.1, 0.05}, {0.12, 0.06}}});
  return motif;
}

Vector<Isometry> TwoCopies() {
  Vector<Isometry> copies(2);
  copies[0] = IdentityIsometry;
  copies[1] = Rotation(1.0);
  return copies;
}

// Every stroke is a pass, in its own colour and width, and the figures after it get the
// scene's width back.
TEST(DrawnMotifPass, EachStrokeIsAPassInItsColourAndWidth) {
  PassCalls g;
  FitWorldWindow(g, 100, 100);
  EXPECT_EQ(DrawDrawnMotif(g, TwoCopies(), TwoStrokes(), 2, 1e-4, DrawSettings{}), 2 * 2 + 1 * 2);
  ASSERT_EQ(g.widths.size(), 2u);
  EXPECT_EQ(g.widths[0], std::vector<int>{4});
  EXPECT_EQ(g.widths[1], (std::vector<int>{7, 2}));
  EXPECT_EQ(g.colors, (std::vector<Color>{kStrokeColor, MakeColor(1, 2, 3)}));
}

// A stop asked for in one stroke's copies ends the pass there: no later stroke begins.
TEST(DrawnMotifPass, AStopEndsTheStrokesAfterIt) {
  PassCalls g;
  FitWorldWindow(g, 100, 100);
  std::vector<int> asked;
  const CopyCheck check = [&](int copy) {
    asked.push_back(copy);
    return copy == 0;
  };
  DrawDrawnMotif(g, TwoCopies(), TwoStrokes(), 2, 1e-4, DrawSettings{}, &check);
  EXPECT_EQ(asked, (std::vector<int>{0, 1}));
  ASSERT_EQ(g.widths.size(), 1u);
  EXPECT_EQ(g.widths[0], (std::vector<int>{4, 2}));
}

// Enough copies and points to be drawn on the pool: the same picture whatever the number
// of threads.
TEST(DrawnMotifPass, AnyThreadCountGivesTheSamePicture) {
  Scene scene = BareScene();
  scene.drawSettings.maxVertices = 2000;
  scene.drawSettings.highQuality = true;
  scene.motif.strokes.push_back(StrokeInsideTheTriangle(40, 1));
  scene.motif.strokes.push_back(StrokeInsideTheTriangle(5, 3));
  scene.motif.strokes.back().color = MakeColor(0, 200, 255);
  SetDrawingThreads(1);
  const QImage one = Picture(scene);
  for (const int threads : {2, 4}) {
    SetDrawingThreads(threads);
    const long long before = ListsDrawnInRanges();
    EXPECT_TRUE(Picture(scene) == one) << threads << " threads";
    EXPECT_GT(ListsDrawnInRanges(), before) << threads << " threads";
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

}  // namespace
}  // namespace velquora
