// How many straight lines an arc gets on an antialiased target: as many as its length needs.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "RecordingTarget.h"
#include "geometry/Isometry.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"
#include "tiling/DrawArc.h"
#include "tiling/LineTarget.h"
#include "tiling/RenderTessellation.h"

namespace velquora {
namespace {

using test::Call;
using test::Op;
using test::RecordingTarget;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Rounding of the sagitta's two routes (the count's sine, the test's cosine).
constexpr double kSagittaSlack = 1e-9;

// How far the middle of a piece turning by `turn` on radius r lies from the circle.
double Sagitta(double radius, double turn) {
  return radius * (1.0 - std::cos(0.5 * turn));
}

TEST(ArcPieces, EachPieceStaysWithinATenthOfAPixelAndNoFewerWould) {
  for (const double radius : {0.6, 1.5, 4.0, 30.0, 400.0, 2300.0}) {
    for (const double turn : {0.05, 0.3, 1.0, 2.5, 6.2, kTwoPi}) {
      const double length = radius * turn;
      if (length < 1.0) continue;
      SCOPED_TRACE(testing::Message() << "radius " << radius << ", turn " << turn);
      const int n = ArcPieceCount(length, 1.0 / radius);
      ASSERT_GE(n, 1);
      EXPECT_LE(Sagitta(radius, turn / n), kPieceDeviation + kSagittaSlack);
      if (n > 1) {
        EXPECT_GT(Sagitta(radius, turn / (n - 1)), kPieceDeviation);
      }
      EXPECT_EQ(ArcPieceCount(-length, -1.0 / radius), n);  // either sense
    }
  }
}

TEST(ArcPieces, ShortStraightAndUnboundedArcs) {
  for (const double length : {0.0, 0.3, 0.999}) {
    for (const double curvature : {0.0, 0.01, 1.0, 3.0}) {
      EXPECT_EQ(ArcPieceCount(length, curvature), 1) << length << " " << curvature;
    }
  }
  EXPECT_EQ(ArcPieceCount(5000.0, 0.0), 1);           // a straight line
  EXPECT_EQ(ArcPieceCount(kTwoPi * 1e5, 1e-5), 343);  // a huge circle: a full turn's worth
  EXPECT_EQ(ArcPieceCount(NAN, 1.0), 0);
  EXPECT_EQ(ArcPieceCount(INFINITY, 1.0), 0);
  EXPECT_EQ(ArcPieceCount(10.0, NAN), 0);
}

// A recorder that says its lines are antialiased.
class AntialiasedRecorder : public RecordingTarget {
 public:
  TargetCapabilities Capabilities() const override {
    return {.drawsText = true, .antialiasedLines = true};
  }
};

// The lines drawn end on the circle and their middles keep within the deviation of it,
// measured in pixels from the circle's centre; a sub-pixel arc is one line.
TEST(ArcPieces, DrawnLinesFollowTheCircle) {
  struct Case {
    double radius;  // world units; 399.5 pixels a unit
    double turn;
    int lines;  // independently: the fewest n with r (1 - cos(turn / 2n)) <= 0.1
  };
  const Case cases[] = {{1.0, kTwoPi, 141}, {0.3, 2.0, 25}, {0.05, 1.0, 5}, {1e-3, 1.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", turn " << c.turn);
    AntialiasedRecorder g;  // 800 x 800 pixels on [-1, 1]^2: 399.5 pixels a unit
    const double scale = g.scaleX;
    DrawArcPolyline(g, c.radius, 0, 0, 1.0 / c.radius, 0, c.turn * c.radius);
    const auto lines = g.Only(Op::DrawLine);
    ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
    for (const Call& l : lines) {
      EXPECT_NEAR(std::hypot(l.x2, l.y2), c.radius, 1e-12);
      const double middle = std::hypot(0.5 * (l.x1 + l.x2), 0.5 * (l.y1 + l.y2));
      EXPECT_LE((c.radius - middle) * scale, kPieceDeviation + kSagittaSlack);
    }
  }
}

// The software back-end counting its lines; `reference` draws the arcs as a target
// without antialiasing would, by PolylineCount. A type of its own: never replayed into,
// so drawn on the calling thread.
class CountingTarget : public SoftwareTarget {
 public:
  bool reference = false;
  long long lines = 0;

  TargetCapabilities Capabilities() const override {
    TargetCapabilities can = SoftwareTarget::Capabilities();
    if (reference) can.antialiasedLines = false;
    return can;
  }
  void DrawLine(double x1, double y1, double x2, double y2) override {
    ++lines;
    SoftwareTarget::DrawLine(x1, y1, x2, y2);
  }
};

struct Drawn {
  QImage image;
  long long lines = 0;
};

constexpr int kSide = 240;

Drawn Draw(const Scene& scene, bool reference) {
  CountingTarget g;
  g.reference = reference;
  FitWorldWindow(g, kSide, kSide);
  RenderTessellation(g, scene);
  return {g.Image().copy(), g.lines};
}

// The picture as the program draws it, on the pool's threads where the scene is worth it.
QImage DrawOnThreads(const Scene& scene) {
  SoftwareTarget g;
  FitWorldWindow(g, kSide, kSide);
  RenderTessellation(g, scene);
  return g.Image().copy();
}

TEST(ArcPieces, OnlyAnAntialiasedSoftwareTargetTakesThem) {
  SoftwareTarget g;
  EXPECT_FALSE(MakeLineTarget(g).piecesByLength);
  g.SetAntialias(true);
  EXPECT_TRUE(MakeLineTarget(g).piecesByLength);
  RecordingTarget recorder;  // as the SVG writer: its own arcs, no antialiasing said
  EXPECT_FALSE(MakeLineTarget(recorder).piecesByLength);
}

// True when a pixel within one of (x, y), itself included, differs from the background.
bool NearALine(const QImage& image, int x, int y, QRgb background) {
  for (int v = std::max(0, y - 1); v <= std::min(image.height() - 1, y + 1); ++v) {
    for (int u = std::max(0, x - 1); u <= std::min(image.width() - 1, x + 1); ++u) {
      if (image.pixel(u, v) != background) return true;
    }
  }
  return false;
}

Scene Tiling(int p, int q, bool highQuality, int maxVertices) {
  Scene scene;
  scene.p = p;
  scene.q = q;
  scene.drawSettings.highQuality = highQuality;
  scene.drawSettings.maxVertices = maxVertices;
  return scene;
}

// Antialiased, the scenes take fewer lines (the same on the pool's threads), and the pixels
// that change lie on the lines the reference drew; without antialiasing nothing changes at
// all. How much they change is recorded, not bounded: a piece within a tenth of a pixel of
// the arc still moves an antialiased line's weights by up to a tenth of full (about 25 of
// 255), and a sub-pixel arc drawn as one line loses the pixels that its ten pieces' joins
// had lengthened their runs to (see LengthenAntialiasedRun), a whole pixel's worth.
TEST(ArcPieces, ScenesTakeFewerLinesAndChangeOnlyOnTheirLines) {
  struct Case {
    const char* name;
    Scene scene;
  };
  Case cases[] = {{"{7,3}", Scene{}},
                  {"{4,5} high", Tiling(4, 5, true, 1500)},
                  {"{7,3} wide", Tiling(7, 3, true, 800)},
                  {"{7,3} zoomed", Tiling(7, 3, true, 800)}};
  cases[2].scene.lineThickness = 4;
  cases[3].scene.zoom = 4.0;
  cases[3].scene.view = Translation({0.3, 0.2});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.scene.antialias = false;
    const Drawn plain = Draw(c.scene, false);
    const Drawn plainReference = Draw(c.scene, true);
    EXPECT_EQ(plain.lines, plainReference.lines);
    EXPECT_TRUE(plain.image == plainReference.image);

    c.scene.antialias = true;
    const Drawn drawn = Draw(c.scene, false);
    const Drawn reference = Draw(c.scene, true);
    EXPECT_LT(drawn.lines, reference.lines);
    EXPECT_TRUE(DrawOnThreads(c.scene) == drawn.image);
    const QRgb background = reference.image.pixel(0, 0);
    int changed = 0;
    int largest = 0;  // channel difference
    for (int y = 0; y < drawn.image.height(); ++y) {
      for (int x = 0; x < drawn.image.width(); ++x) {
        const QRgb a = drawn.image.pixel(x, y);
        const QRgb b = reference.image.pixel(x, y);
        if (a == b) continue;
        ++changed;
        largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
        EXPECT_TRUE(NearALine(reference.image, x, y, background)) << x << ", " << y;
      }
    }
    RecordProperty(std::string(c.name) + " lines", std::to_string(drawn.lines));
    RecordProperty(std::string(c.name) + " reference lines", std::to_string(reference.lines));
    RecordProperty(std::string(c.name) + " changed pixels", std::to_string(changed));
    RecordProperty(std::string(c.name) + " largest change", std::to_string(largest));
  }
}

}  // namespace
}  // namespace velquora
