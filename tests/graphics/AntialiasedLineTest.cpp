// Antialiased lines through the software back-end: their width, and polylines continuous at joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <QImage>

#include "PictureTesting.h"
#include "graphics/AntialiasedLine.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

// World coordinates equal to pixel coordinates, black on white, antialiased.
void PixelWorld(SoftwareTarget& g, int w, int h, int lineWidth) {
  g.width = w;
  g.height = h;
  g.Resize();
  g.scaleX = g.scaleY = 1.0;
  g.offsetX = g.offsetY = 0.0;
  g.SetAntialias(true);
  g.SetLineWidth(lineWidth);
  g.Clear(kWhite);
  g.SetColor(kBlack);
}

// How much ink a pixel of a black-on-white picture holds, 0 to 1; none outside it.
double Ink(const QImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0.0;
  return (255 - qRed(image.pixel(x, y))) / 255.0;
}

// Across the middle of a straight line: a cut along the column (or row) through its
// centre crosses the band over width / |cos| pixels of it.
TEST(AntialiasedWideLine, IsItsWidthAcrossAtEveryAngle) {
  constexpr double kAcrossTolerance = 1.0;  // pixels
  for (const int width : {2, 5, 16}) {
    for (const double degrees : {0.0, 10.0, 30.0, 45.0, 60.0, 75.0, 90.0, 120.0, 165.0}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " at " << degrees);
      SoftwareTarget g;
      PixelWorld(g, 201, 201, width);
      const double a = degrees * std::numbers::pi / 180.0;
      const double c = std::cos(a), s = std::sin(a);
      const double cx = 100.3, cy = 100.6;
      g.DrawLine(cx - 70 * c, cy - 70 * s, cx + 70 * c, cy + 70 * s);
      const bool column = std::fabs(c) >= std::fabs(s);
      double ink = 0.0;
      int halfInked = 0;
      for (int i = 0; i < 201; ++i) {
        const double v = column ? Ink(g.Image(), 100, i) : Ink(g.Image(), i, 100);
        ink += v;
        halfInked += v >= 0.5 ? 1 : 0;
      }
      const double slant = column ? std::fabs(c) : std::fabs(s);
      EXPECT_NEAR(ink * slant, width, kAcrossTolerance);
      EXPECT_NEAR(halfInked * slant, width, kAcrossTolerance);
    }
  }
}

// Each pixel's ink against the share of it the round-capped band covers, counted on a
// grid of sample points in the pixel; the distance from the centre stands in for that
// area, which is off by at most about a sixteenth where an edge cuts a pixel's corner.
TEST(AntialiasedWideLine, InkFollowsTheCoveredArea) {
  constexpr int kSamples = 16;            // per side of a pixel
  constexpr double kAreaTolerance = 0.1;  // of a pixel
  struct Case {
    double x1, y1, x2, y2;
    int width;
  };
  for (const Case& l : {Case{10.2, 20.7, 50.9, 31.3, 3}, Case{30.5, 5.5, 30.5, 50.5, 2},
                        Case{12.3, 50.1, 47.8, 8.4, 8}, Case{29.6, 30.2, 31.1, 29.5, 16}}) {
    SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2);
    SoftwareTarget g;
    PixelWorld(g, 61, 61, l.width);
    g.DrawLine(l.x1, l.y1, l.x2, l.y2);
    const double r = 0.5 * l.width, dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    for (int y = 0; y < 61; ++y) {
      for (int x = 0; x < 61; ++x) {
        int inside = 0;
        for (int j = 0; j < kSamples; ++j) {
          for (int i = 0; i < kSamples; ++i) {
            const double px = x + (i + 0.5) / kSamples, py = y + (j + 0.5) / kSamples;
            const double t =
                std::clamp(((px - l.x1) * dx + (py - l.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            inside += std::hypot(px - l.x1 - t * dx, py - l.y1 - t * dy) <= r ? 1 : 0;
          }
        }
        ASSERT_NEAR(Ink(g.Image(), x, y), double(inside) / (kSamples * kSamples), kAreaTolerance)
            << "pixel " << x << "," << y;
      }
    }
  }
}

// A polyline drawn piece by piece looks drawn once: every pixel as dark as the darkest
// of its pieces drawn alone, no darker where their round ends overlap at the joins.
TEST(AntialiasedWideLine, PolylineIsItsPiecesDarkestPixel) {
  constexpr int kGreyTolerance = 2;  // levels: two blends round twice
  const std::vector<std::pair<double, double>> points = {
      {15.2, 40.4}, {45.7, 43.1}, {70.3, 60.8}, {74.9, 90.2}, {60.1, 110.6}, {61.4, 111.9}};
  for (const int width : {3, 8, 16}) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    SoftwareTarget whole;
    PixelWorld(whole, 101, 131, width);
    std::vector<QImage> alone;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const auto [x1, y1] = points[i - 1];
      const auto [x2, y2] = points[i];
      whole.DrawLine(x1, y1, x2, y2);
      SoftwareTarget piece;
      PixelWorld(piece, 101, 131, width);
      piece.DrawLine(x1, y1, x2, y2);
      alone.push_back(piece.Image());
    }
    for (int y = 0; y < 131; ++y) {
      for (int x = 0; x < 101; ++x) {
        int darkest = 255;
        for (const QImage& image : alone) darkest = std::min(darkest, qRed(image.pixel(x, y)));
        ASSERT_NEAR(qRed(whole.Image().pixel(x, y)), darkest, kGreyTolerance)
            << "pixel " << x << "," << y;
      }
    }
  }
}

// A straight line cut into pieces looks like the line drawn whole: what each piece adds
// at a join (a wide line's round end, the steps a one-pixel line is lengthened by) lies
// on the line and blends only what the pieces around it have not given the pixel yet.
TEST(AntialiasedJoins, StraightLineInPiecesIsTheWholeLine) {
  constexpr int kGreyTolerance = 2;  // levels: a blend in two steps rounds twice
  constexpr int kPieces = 7;
  for (const int width : {1, 3, 16}) {
    for (const double degrees : {10.0, 30.0, 60.0, 80.0, 100.0, 200.0, 250.0, 340.0}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " at " << degrees);
      const double a = degrees * std::numbers::pi / 180.0;
      const double x1 = 60.3 - 45 * std::cos(a), y1 = 60.8 - 45 * std::sin(a);
      const double dx = 90 * std::cos(a), dy = 90 * std::sin(a);
      SoftwareTarget whole, pieces;
      PixelWorld(whole, 121, 121, width);
      PixelWorld(pieces, 121, 121, width);
      whole.DrawLine(x1, y1, x1 + dx, y1 + dy);
      double t0 = 0.0;
      for (int i = 1; i <= kPieces; ++i) {
        // Uneven cuts, so that they fall anywhere in a pixel.
        const double t1 = i == kPieces ? 1.0 : (i + 0.37 * std::sin(3.0 * i)) / kPieces;
        pieces.DrawLine(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy);
        t0 = t1;
      }
      for (int y = 0; y < 121; ++y) {
        for (int x = 0; x < 121; ++x) {
          ASSERT_NEAR(qRed(pieces.Image().pixel(x, y)), qRed(whole.Image().pixel(x, y)),
                      kGreyTolerance)
              << "pixel " << x << "," << y;
        }
      }
    }
  }
}

// Far beyond the picture, or not numbers: the part inside is the line's, nothing else.
TEST(AntialiasedWideLine, FarOffAndNonFiniteEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  SoftwareTarget g;
  PixelWorld(g, 61, 43, 5);
  g.DrawLine(nan, 1, 2, 3);
  g.DrawLine(1, 2, inf, 3);
  g.DrawLine(-inf, 2, inf, 3);
  EXPECT_TRUE(test::PixelsNotOfColor(g.Image(), kWhite).empty());
  g.DrawLine(-1e12, 20.5, 1e12, 20.5);
  SoftwareTarget near;
  PixelWorld(near, 61, 43, 5);
  near.DrawLine(-20, 20.5, 80, 20.5);
  EXPECT_EQ(g.Image(), near.Image());
}

struct PixelLine {
  double x1, y1, x2, y2;
};

// The software back-end that also keeps every line it is asked for, in pixel space.
class RecordingTarget : public SoftwareTarget {
 public:
  std::vector<PixelLine> lines;
  void DrawLine(double x1, double y1, double x2, double y2) override {
    lines.push_back({x1 * scaleX + offsetX, y1 * scaleY + offsetY, x2 * scaleX + offsetX,
                     y2 * scaleY + offsetY});
    SoftwareTarget::DrawLine(x1, y1, x2, y2);
  }
  // The points where a line starts exactly where the one before ended.
  std::vector<std::pair<double, double>> Joins() const {
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].x1 == lines[i - 1].x2 && lines[i].y1 == lines[i - 1].y2) {
        out.push_back({lines[i].x1, lines[i].y1});
      }
    }
    return out;
  }
};

constexpr int kSceneSize = 640;

// The omnitruncated {7,3}, Wythoff point (1, 1, 1), its primal figure alone in black on
// white, drawn through a recording target.
void DrawOmnitruncated(RecordingTarget& g, int lineWidth) {
  Scene scene;
  scene.p = 7;
  scene.q = 3;
  scene.coefficients = {1.0, 1.0, 1.0};
  scene.lineThickness = lineWidth;
  scene.antialias = true;
  scene.drawSettings.maxVertices = 1000;
  scene.drawSettings.enableDual = false;
  scene.drawSettings.enableBoundary = false;
  scene.drawSettings.primalColor = kBlack;
  scene.drawSettings.backgroundColor = kWhite;
  FitWorldWindow(g, kSceneSize, kSceneSize);
  RenderTessellation(g, scene);
}

bool InPicture(double x, double y) {
  return x >= 0 && y >= 0 && x < kSceneSize && y < kSceneSize;
}

// No piece of a polyline stops short of the next: there is ink at every join point. A
// wide line puts more than half a pixel's ink in the pixel under the point. A one-pixel
// line crossing a pixel near its corner leaves it pale, so there one of the four pixels
// whose centres surround the point must hold half (a weight of 128 in 256 moves white
// 127 levels of 255).
TEST(AntialiasedJoins, InkAtEveryJoinOfTheOmnitruncatedHeptagonalTiling) {
  constexpr double kHalfInk = 127.0 / 255.0;
  for (const int width : {1, 2, 16}) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    RecordingTarget g;
    DrawOmnitruncated(g, width);
    const std::vector<std::pair<double, double>> joins = g.Joins();
    ASSERT_GT(joins.size(), 4000u);
    for (const auto& [x, y] : joins) {
      if (!InPicture(x, y)) continue;
      double ink = Ink(g.Image(), int(std::floor(x)), int(std::floor(y)));
      if (width == 1) {
        const int left = int(std::floor(x - 0.5)), top = int(std::floor(y - 0.5));
        for (int k = 0; k < 4; ++k) ink = std::max(ink, Ink(g.Image(), left + k % 2, top + k / 2));
        ASSERT_GE(ink, kHalfInk) << "join " << x << "," << y;
      } else {
        ASSERT_GT(ink, 0.5) << "join " << x << "," << y;
      }
    }
  }
}

// At width 1 the lines are the one-pixel antialiased lines they always were; only pixels
// next to a join may change (the steps added there reach at most a pixel and a half
// along the line and two pixels across it).
TEST(AntialiasedJoins, OnePixelLinesChangeOnlyNextToTheirJoins) {
  constexpr double kNearJoin = 2.5;  // pixels
  RecordingTarget g;
  DrawOmnitruncated(g, 1);
  QImage alone(kSceneSize, kSceneSize, QImage::Format_RGB888);
  alone.fill(Qt::white);
  const PixelBuffer pixels{alone.bits(), alone.bytesPerLine(), kSceneSize, kSceneSize};
  for (const PixelLine& l : g.lines) {
    ASSERT_FALSE(l.x1 == l.x2 && l.y1 == l.y2);  // the scene has no dots
    DrawAntialiasedLine(pixels, l.x1, l.y1, l.x2, l.y2, RgbOf(kBlack));
  }
  const std::vector<std::pair<double, double>> joins = g.Joins();
  int changed = 0;
  for (int y = 0; y < kSceneSize; ++y) {
    for (int x = 0; x < kSceneSize; ++x) {
      if (alone.pixel(x, y) == g.Image().pixel(x, y)) continue;
      ++changed;
      const bool near = std::any_of(joins.begin(), joins.end(), [&](const auto& j) {
        return std::hypot(x + 0.5 - j.first, y + 0.5 - j.second) <= kNearJoin;
      });
      ASSERT_TRUE(near) << "pixel " << x << "," << y;
    }
  }
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace velquora
